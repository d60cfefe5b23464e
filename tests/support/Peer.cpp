#include "support/Peer.h"

#include "support/Sandbox.h"

#include <chrono>
#include <thread>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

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
    Eventually([&] {
        while (fs::exists(PeerScriptPath(inSpecifier, scripts.size())))
            scripts.push_back(ReadFile(PeerScriptPath(inSpecifier, scripts.size())));
        return scripts.size() >= inCount;
    });
    return scripts;
}

bool Eventually(const std::function<bool()>& inCondition)
{
    const auto deadline = std::chrono::steady_clock::now() + 2min;
    while (!inCondition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

} // namespace Testing
