// An application on the messaging network. It prints "ready as <specifier>." once it has joined, then pumps.
//
// Scripts:  "fail" is answered with the error 42; "stall" is never answered, and stops the pumping;
//           "quit" ends the program, with the pump thread still running;
//           any other is kept in a file and answered with "done: " and the script.
// Messages of the type "Count" hold the numbers from 0 on. An empty one is answered with how many came in
// order.

#include "runtime/Relaywire.h"
#include "support/Peer.h"
#include "support/Sandbox.h"

#include <cstdio>
#include <utility>

#include <unistd.h>

namespace fs = std::filesystem;
using namespace TqObjects;

namespace {

constexpr int kFailureCode = 42;
constexpr unsigned kLongestLifeSeconds = 300;

bool HasSandbox()
{
    return fs::exists(std::getenv("XDG_STATE_HOME"));
}

void Announce(const TqString& inLine)
{
    std::puts(inLine.c_str());
    std::fflush(stdout);
}

struct ScriptHandler : MsgHandler
{
    int handle(MessageKind inKind, Message& ioMessage, TqString* outResult) override
    {
        if (inKind != MessageKind::kRequest)
            return 0;
        if (ioMessage.body == "fail") {
            *outResult = "it failed";
            return kFailureCode;
        }
        if (ioMessage.body == "stall")
            Stall();
        else if (ioMessage.body == "quit")
            hasQuit = true;
        else
            Keep(ioMessage.body);
        *outResult = concat("done: ", ioMessage.body);
        return 0;
    }

    static void Stall()
    {
        Announce("stalled");
        while (HasSandbox())
            os::sleepMs(1);
    }

    void Keep(const TqString& inScript)
    {
        const fs::path path = Testing::PeerScriptPath(Relaywire::getOwnSpecifier().c_str(), keptScripts++);
        fs::rename(Testing::WriteFile(path.native() + ".part", inScript), path);
    }

    bool hasQuit = false;
    std::size_t keptScripts = 0;
};

struct CountHandler : MsgHandler
{
    int handle(MessageKind, Message& ioMessage, TqString* outResult) override
    {
        if (ioMessage.body.empty())
            *outResult = concat(std::exchange(inOrder, 0));
        else if (ioMessage.body == concat(inOrder))
            ++inOrder;
        return 0;
    }

    TqString type() const override { return "Count"; }

    int inOrder = 0;
};

} // namespace

int main()
{
    alarm(kLongestLifeSeconds);
    Relaywire::init(Testing::kPeerSpecifier, SetupMode::kBackground);

    const auto scripts = std::make_shared<ScriptHandler>();
    const auto endpoint = Relaywire::create(Relaywire::getOwnSpecifier(), scripts, EndpointRole::kMain);
    endpoint->addHandler(std::make_shared<CountHandler>());
    Announce(concat("ready as ", endpoint->getSpecifier(), '.'));

    while (!scripts->hasQuit && HasSandbox()) {
        if (!Relaywire::pump())
            os::sleepMs(1);
    }
}
