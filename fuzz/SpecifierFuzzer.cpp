/*
 * Builds a Specifier from arbitrary bytes and checks its length limit, that normalizing keeps
 * name, instance and port, and that its text survives command-line quoting. It then resolves the
 * specifier against a small made-up network and runs further operations only to see that they
 * finish.
 */
#include "os/CommandLine.h"
#include "runtime/Relaywire.h"
#include "support/Peer.h"
#include "support/Sandbox.h"

#include <cstdlib>

using namespace TqObjects;

namespace {

/// This process on the network, in a suite with other targets.
struct Network
{
    Network()
    {
        std::string file = "[/vantrel/relaywire/groups]\n"
                           "Group0=/vantrel/relaywire/groups/zs/1/kov-5.0\n"
                           "Group1=/vantrel/relaywire/groups/zs/1/app-3.*\n";
        // The two app-3 targets differ in version and locale, which gives "app" more than one
        // candidate. The last target is in neither group.
        for (const char* target : {"kov-5.0", "app", "app-3.1-en_us", "app-3.5-de_de", "tool-9"})
            file += Testing::TargetSection(target, "/opt/program");
        Testing::WriteInstallerFile(file);
        Relaywire::create("kov-5.0", nullptr, EndpointRole::kMain);
    }
    ~Network() { Relaywire::shutdown(); }

    // As a member, it is set up before the constructor's body writes the installer file, and it
    // goes away only after shutdown has run.
    Testing::Sandbox sandbox;
};

void require(bool inCondition)
{
    // Unlike assert, this also works in builds with NDEBUG.
    if (!inCondition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const char* inBytes, std::size_t inSize)
{
    // Created with the first input and shared by all later ones.
    static const Network network;
    const Specifier specifier(std::string_view(inBytes, inSize));
    require(specifier.length() <= Specifier::kMaxLength);

    const Specifier rebuilt = specifier.normalized();
    require(rebuilt.getName() == specifier.getName() && rebuilt.getInstance() == specifier.getInstance() &&
            rebuilt.getPort() == specifier.getPort());
    require(os::splitCommandLine(os::quoteArgument(specifier)) == std::vector{std::string(specifier)});

    // A resolved specifier is empty when it has grown too long.
    Specifier resolved(specifier, Resolution::kPreferRunning);
    require(resolved.empty() ||
            (resolved.getName() == specifier.getName() && resolved.getPort() == specifier.getPort()));
    resolved.getGroup();
    resolved.resolveInGroup("app");
    // The port serves here as arbitrary version text.
    resolved.setVersion(specifier.getPort());
    resolved.setLocale(specifier.getLocale());
    return 0;
}
