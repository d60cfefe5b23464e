#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

/// The peer is a small application on the messaging network; PeerMain.cpp tells what it understands. It ends
/// with the sandbox that it was started in.
namespace Testing {

/// Its name unless its command line gives it another: that of the device-preview application.
inline constexpr const char* kPeerSpecifier = "unitview-3.5";

std::filesystem::path PeerProgram();

/// Writes the sandbox's installer file, and answers its path.
std::filesystem::path WriteInstallerFile(const std::string& inText);

/// The lines of an installer file that register a target.
std::string TargetSection(const std::string& inSpecifier, const std::string& inPath = PeerProgram());

/// Where a peer keeps the inIndex-th script that it has received, counted from 0.
inline std::filesystem::path PeerScriptPath(const std::string& inSpecifier, std::size_t inIndex)
{
    return std::filesystem::path(std::getenv("XDG_STATE_HOME")) / inSpecifier / std::to_string(inIndex);
}

/// Waits until the peer has received inCount scripts, and answers all that it has then.
std::vector<std::string> AwaitPeerScripts(std::size_t inCount,
                                          const std::string& inSpecifier = kPeerSpecifier);

} // namespace Testing
