#pragma once

#include "core/TqString.h"

#include <string>
#include <vector>

/// The quoting rules of a launched target's command line. Blanks and tabs part the arguments, except between
/// double quotes. Backslashes are ordinary unless a double quote follows: then each pair stands for one, and
/// an odd one makes the quote ordinary. No shell is involved, so nothing else has a meaning.
namespace TqObjects::os {

std::vector<std::string> splitCommandLine(std::string_view inLine);

/// The text that splits into exactly inArgument; unchanged when it needs no quotes.
TqString quoteArgument(const TqString& inArgument);

} // namespace TqObjects::os
