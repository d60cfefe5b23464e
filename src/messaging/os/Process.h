#pragma once

#include "core/TqString.h"

#include <optional>

namespace TqObjects::os {

using ProcessId = int;

inline constexpr std::string_view kWebAddressPrefix = "https://";

/// How a launched target should open its window. X11 has no way to pass this wish to a new process.
enum class WindowState
{
    kNormal,
    kMinimized,
};

/// Starts a program in its own folder, in a session of its own with /dev/null for its standard streams, and
/// without a shell, and answers its process id. A path that begins with a double quote is itself the start of
/// the command line. A web address is opened in the user's browser, with inSender as its query, and answers
/// 0.
std::optional<ProcessId> launchProcess(const TqString& inPath, const TqString& inParameters,
                                       WindowState inWindow, const TqString& inSender);

bool isProcessAlive(ProcessId inProcess);

} // namespace TqObjects::os
