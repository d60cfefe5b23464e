/*
 * Pairs an error's text, converted to UTF-8, with the exit code that main returns on catching it;
 * the code is kExitFailed unless the thrower names another.
 */
#pragma once

#include <host/foundation/Strings.h>

#include <stdexcept>

enum ExitCode
{
    kExitDone = 0,
    kExitFailed = 1,
    kExitUsage = 2,
    kExitAborted = 130,
};

/// Ends the program with "subject: reason" on standard error.
struct Failure : std::runtime_error
{
    Failure(const std::u16string& inSubject, const std::u16string& inReason,
            ExitCode inExitCode = kExitFailed)
        : std::runtime_error(tzacore::utility::UTF16to8(inSubject + u": " + inReason)), exitCode(inExitCode)
    {}

    ExitCode exitCode;
};
