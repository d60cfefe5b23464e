#pragma once

#include "core/TqString.h"

namespace TqObjects::os {

/// The program that a ".pif" file names. Only the shell's library reads such files, so this is empty on a
/// system without it.
TqString readProgramOfPif(const TqString& inPath);

/// The program named in the bytes of a file's basic property group, which need not hold a terminator.
/// Empty unless they are a whole group.
TqString programOfPifProperties(std::string_view inProperties);

} // namespace TqObjects::os
