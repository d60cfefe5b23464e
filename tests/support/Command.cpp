/*
 * Runs a child process and collects both of its output streams in memory. The constructor spawns
 * it with a pipe for each stream, and ReadSome, driven by WaitForOutput or Wait, appends whatever
 * arrives to the one result they share. A descriptor of -1 marks a pipe that has ended, and a
 * process id of 0 marks a child that was already reaped.
 */
#include "support/Command.h"

#include <csignal>
#include <stdexcept>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Testing {
namespace {

/// Appends what the pipe holds, and closes it at its end.
void Drain(int& ioPipe, std::string& ioText)
{
    char buffer[65536];
    const ssize_t count = read(ioPipe, buffer, sizeof buffer);
    // A count of 0 means that no writer is left; the -1 stored below tells ReadSome that this pipe
    // is done.
    if (count > 0)
        ioText.append(buffer, static_cast<size_t>(count));
    else
        close(std::exchange(ioPipe, -1));
}

} // namespace

Command::Command(Arguments inArguments)
{
    std::vector<char*> argv;
    for (std::string& argument : inArguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    int output[2];
    int errors[2];
    if (pipe2(output, O_CLOEXEC) != 0 || pipe2(errors, O_CLOEXEC) != 0)
        throw std::system_error(errno, std::generic_category(), "pipe");
    mOutputPipe = output[0];
    mErrorPipe = errors[0];

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errors[1], STDERR_FILENO);
    const int error = posix_spawnp(&mProcess, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // A read reports the end only after the last write end is closed, so the parent's copies must
    // go or Wait would hang.
    close(output[1]);
    close(errors[1]);
    if (error != 0)
        throw std::system_error(error, std::generic_category(), inArguments[0]);
}

Command::~Command()
{
    if (mProcess != 0) {
        Signal(SIGKILL);
        Wait();
    }
}

bool Command::WaitForOutput(const std::string& inText)
{
    while (mResult.output.find(inText) == std::string::npos) {
        if (!ReadSome())
            return false;
    }
    return true;
}

void Command::Signal(int inSignal) const
{
    if (mProcess != 0)
        kill(mProcess, inSignal);
}

CommandResult Command::Wait()
{
    // Emptying the pipes comes first: a child blocked on a full pipe would never exit.
    while (ReadSome()) {
    }
    if (mProcess != 0) {
        int status = 0;
        rusage usage{};
        // Clearing the id keeps the destructor from signalling a number the system may reuse.
        wait4(std::exchange(mProcess, 0), &status, 0, &usage);
        // SIGKILL, signal 9, gives 137.
        mResult.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        mResult.peakMemoryKiB = usage.ru_maxrss;
    }
    return mResult;
}

bool Command::ReadSome()
{
    if (mOutputPipe < 0 && mErrorPipe < 0)
        return false;
    pollfd pipes[] = {{mOutputPipe, POLLIN, 0}, {mErrorPipe, POLLIN, 0}};
    poll(pipes, 2, -1);
    // A closed write end may raise POLLHUP without POLLIN, so any event counts; poll skips a
    // descriptor of -1 and leaves its revents 0.
    if (pipes[0].revents != 0)
        Drain(mOutputPipe, mResult.output);
    if (pipes[1].revents != 0)
        Drain(mErrorPipe, mResult.errors);
    return true;
}

CommandResult RunCommand(Arguments inArguments)
{
    return Command(std::move(inArguments)).Wait();
}

std::string OutputOf(Arguments inArguments)
{
    CommandResult result = RunCommand(inArguments);
    if (result.exitCode != 0)
        throw std::runtime_error(inArguments[0] + " failed: " + result.errors);
    return std::move(result.output);
}

} // namespace Testing
