/*
 * Writes the installer entries that register targets, and gathers the scripts a peer has stored as
 * numbered files under XDG_STATE_HOME.
 */
#include "support/Peer.h"

#include "support/Eventually.h"
#include "support/Sandbox.h"

#include <tuple>

namespace fs = std::filesystem;

namespace Testing {

fs::path PeerProgram()
{
    return PEER_PROGRAM;
}

fs::path WriteInstallerFile(const std::string& inText)
{
    return WriteFile(fs::path(std::getenv("XDG_CONFIG_DIRS")) / "Vantrel/installer.ini", inText);
}

std::string TargetSection(const std::string& inSpecifier, const std::string& inPath)
{
    return "[/vantrel/relaywire/" + inSpecifier + "]\nPath=" + inPath + '\n';
}

std::vector<std::string> AwaitPeerScripts(std::size_t inCount, const std::string& inSpecifier)
{
    std::vector<std::string> scripts;
    std::ignore = Eventually([&] {
        // The count of scripts read is also the next file number, so a repeated call goes on where
        // the last one stopped.
        while (fs::exists(PeerScriptPath(inSpecifier, scripts.size())))
            scripts.push_back(ReadFile(PeerScriptPath(inSpecifier, scripts.size())));
        return scripts.size() >= inCount;
    });
    return scripts;
}

} // namespace Testing
