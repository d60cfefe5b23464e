#pragma once

#include "targets/Specifier.h"

#include <vector>

namespace TqObjects::RelaywireUtils {

/// Appends the pieces between blanks, equals signs, semicolons, colons and quotes, and counts the vector.
int tokenize(const TqString& inText, std::vector<TqString>& ioTokens);

/// Tells the main endpoint's handler inHandlerName, if it has one, what has happened to a message. True when
/// the handler took the event. Debug and log messages have no events, or each event would cause the next.
bool forwardEvent(const Message& inMessage, const TqString& inHandlerName, const TqString& inPath,
                  const TqString& inLabel);

/// The pump thread's entry from which a launched target can fetch its command line.
TqString launchEntryName(const Specifier& inTarget);
Specifier launchParametersMailboxFor(const Specifier& inTarget);

/// inPath, with "_1", "_2" and so on behind it while the launch folder holds a file of that name.
TqString makeUniquePath(const TqString& inPath);

/// Places for a debugger's breakpoints; they produce no output.
inline void log(const TqString& /*inLabel*/, const Message&) {}
inline void logText(const TqString&) {}

} // namespace TqObjects::RelaywireUtils
