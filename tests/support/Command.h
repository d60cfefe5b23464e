#pragma once

#include <string>
#include <vector>

#include <sys/types.h>

namespace Testing {

using Arguments = std::vector<std::string>;

struct CommandResult
{
    int exitCode = 0; ///< 128 plus the signal for a process that was killed
    std::string output;
    std::string errors;
    long peakMemoryKiB = 0;
};

/// A child process, started without a shell. One that nobody waited for is killed.
class Command
{
public:
    explicit Command(Arguments inArguments);
    ~Command();
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;

    /// Blocks until the process has printed inText on standard output; false when it ended without.
    bool WaitForOutput(const std::string& inText);
    void Signal(int inSignal) const;
    CommandResult Wait();

private:
    bool ReadSome();

    pid_t mProcess = 0;
    int mOutputPipe = -1;
    int mErrorPipe = -1;
    CommandResult mResult;
};

CommandResult RunCommand(Arguments inArguments);

/// The standard output of a command that must succeed; raises with its errors otherwise.
std::string OutputOf(Arguments inArguments);

} // namespace Testing
