#include "runtime/RelaywireSetupThread.h"

#include "core/ProcessWide.h"
#include "os/Environment.h"
#include "runtime/RelaywireContext.h"
#include "runtime/RelaywireThread.h"
#include "runtime/RelaywireUtils.h"
#include "targets/DefaultConnector.h"

namespace TqObjects {
namespace {

/// Times are in milliseconds, and 0 until they have happened.
struct SetupState
{
    std::shared_ptr<RelaywireSetupThread> runningThread;
    std::thread::id performer;
    double start = 0;
    double end = 0;
    double firstWait = 0;
};

ProcessWide<SetupState> gState;

/// False when a set-up has begun before.
bool beginSetup(const std::shared_ptr<RelaywireSetupThread>& inThread)
{
    return gState.use([&](SetupState& ioState) {
        if (ioState.start != 0)
            return false;
        ioState.start = os::nowMs();
        ioState.runningThread = inThread;
        // Under the lock, so that whoever finds the thread can join it.
        if (inThread)
            inThread->start();
        return true;
    });
}

/// How long the set-up took, and how much of that the application had to spare or had to wait.
TqString describeTiming(const SetupState& inState)
{
    TqString text = concat("thread=", inState.end - inState.start, "ms, ");
    if (inState.firstWait == 0)
        return text << "(synchronous setup)";
    const double spare = inState.firstWait - inState.end;
    return spare >= 0 ? text << "left=" << spare << "ms" : text << "lost=" << -spare << "ms";
}

void publishTiming(const SetupState& inState)
{
    if (const auto context = RelaywireContext::getInstalled(); context && inState.end != 0)
        context->getThread()->setPingValue(Query::kSetupTime, describeTiming(inState));
}

void endSetup()
{
    gState.use([](SetupState& ioState) {
        ioState.end = os::nowMs();
        ioState.performer = {};
        ioState.runningThread.reset();
        publishTiming(ioState);
    });
}

/// Only the first of the two switches counts; launchers put the instance into the specifier as well.
Specifier applyCommandLine(const Specifier& inSpecifier, const TqString& inCommandLine)
{
    std::vector<TqString> tokens;
    const int count = RelaywireUtils::tokenize(inCommandLine, tokens);
    for (int index = 0; index + 1 < count; ++index) {
        if (tokens[index] == LaunchSwitch::kSpecifier)
            return Specifier(tokens[index + 1]);
        if (tokens[index] == LaunchSwitch::kInstance)
            return inSpecifier.withInstance(tokens[index + 1]);
    }
    return inSpecifier;
}

} // namespace

bool RelaywireSetupThread::startSetup(const TqString& inSpecifier)
{
    const auto thread = std::make_shared<RelaywireSetupThread>(inSpecifier);
    if (!beginSetup(thread))
        return false;
    if (thread->getError() != kNotCreated)
        return true;
    endSetup();
    return false;
}

bool RelaywireSetupThread::setUpNow(const TqString& inSpecifier)
{
    if (!beginSetup(nullptr))
        return false;
    TqString error;
    setUp(inSpecifier, error);
    endSetup();
    return error.empty();
}

bool RelaywireSetupThread::isSetupRunning()
{
    return gState.get().runningThread != nullptr;
}

bool RelaywireSetupThread::isCallerSettingUp()
{
    return gState.get().performer == std::this_thread::get_id();
}

bool RelaywireSetupThread::waitForSetup()
{
    if (isCallerSettingUp())
        return true;
    const auto thread = gState.use([](SetupState& ioState) {
        if (ioState.start != 0 && ioState.firstWait == 0) {
            ioState.firstWait = os::nowMs();
            publishTiming(ioState);
        }
        return ioState.runningThread;
    });
    if (thread)
        thread->join();
    return true;
}

void RelaywireSetupThread::setUp(const TqString& inSpecifier, TqString& outError)
{
    gState.use([](SetupState& ioState) { ioState.performer = std::this_thread::get_id(); });

    // Asking loads the targets now, so that no later caller has to wait for that.
    if (const auto connector = getDefaultConnector())
        connector->getTargetCount();
    const Specifier specifier(inSpecifier, Resolution::kPreferRunning);
    if (specifier.empty()) {
        outError = Answer::kInvalidSpecifier;
        return;
    }
    const TqString commandLine = os::getCommandLine();
    const auto context = RelaywireContext::create(applyCommandLine(specifier, commandLine));
    context->getThread()->setPingValue(Query::kLaunchParameters, commandLine);
    RelaywireContext::install(context);
}

void RelaywireSetupThread::run()
{
    setUp(mSpecifier, mErrorText);
}

void RelaywireSetupThread::onEnd()
{
    endSetup();
}

} // namespace TqObjects
