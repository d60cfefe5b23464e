#pragma once

#include "core/Thread.h"
#include "core/TqString.h"

namespace TqObjects {

/// The set-up, which makes the process's context: on this thread, so that a slow store does not hold up the
/// application's start, or on the caller's. A process is set up once.
class RelaywireSetupThread : public Thread
{
public:
    explicit RelaywireSetupThread(TqString inSpecifier) : mSpecifier(std::move(inSpecifier)) {}

    /// False when a set-up has begun before; setUpNow also for an invalid specifier.
    static bool startSetup(const TqString& inSpecifier);
    static bool setUpNow(const TqString& inSpecifier);

    static bool isSetupRunning();
    static bool isCallerSettingUp();

    /// Returns when no background set-up runs, and at once inside the set-up. Always true.
    static bool waitForSetup();

    void run() override;
    void onEnd() override;

private:
    /// The command line's "-specifier" or "-instance" overrides the specifier. The error is "INVALIDSPEC".
    static void setUp(const TqString& inSpecifier, TqString& outError);

    const TqString mSpecifier;
    TqString mErrorText;
};

} // namespace TqObjects
