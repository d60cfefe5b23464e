#pragma once

#include <host/foundation/Message.h>

#include <system_error>

namespace SV {

/// An entry of a monitored folder came, went or was written, or the folder itself went.
struct DirectoryChangedMessage : ZUL::MessageImpl<DirectoryChangedMessage>
{
    explicit DirectoryChangedMessage(std::u16string inPath) : path(std::move(inPath)) {}

    std::u16string path; ///< spelled as it was given to MonitorDirectory
};

/// Watches folders, without their subfolders, and reports on ZUL::kStation_DirectoryChange on the UI thread.
/// All changes to a folder between two pumps make one message, and a SafeSave counts when it commits.
/// Safe on any thread. The monitor's own thread runs only while a folder is monitored.
namespace DirectoryChangeMonitor {

/// No error once the folder is monitored. Otherwise says why not: the folder is missing, or the system has no
/// watch or watcher left, which the error's message names. Monitoring a path again does not count twice, but
/// it follows the path to a folder that has taken the first one's place.
[[nodiscard]] std::error_code MonitorDirectory(std::u16string_view inPath);

/// Takes the spelling that was given to MonitorDirectory. Changes not yet reported are dropped.
void StopMonitoringDirectory(std::u16string_view inPath);

} // namespace DirectoryChangeMonitor
} // namespace SV
