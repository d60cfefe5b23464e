#include "os/Process.h"

#include "os/CommandLine.h"
#include "os/Descriptor.h"
#include "os/Files.h"

#include <csignal>
#include <filesystem>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace TqObjects::os {
namespace {

/// A child in a session of its own that gets the environment and nothing else: no descriptor of ours, and no
/// blocked or ignored signal. Its standard streams are /dev/null, so that it holds neither our terminal nor
/// the pipes that somebody reads our output from.
class Spawner
{
public:
    explicit Spawner(const TqString& inWorkingFolder)
    {
        posix_spawn_file_actions_init(&mActions);
        posix_spawn_file_actions_addclosefrom_np(&mActions, STDERR_FILENO + 1);
        posix_spawn_file_actions_addopen(&mActions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&mActions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&mActions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        if (!inWorkingFolder.empty())
            posix_spawn_file_actions_addchdir_np(&mActions, inWorkingFolder.c_str());

        sigset_t signals;
        posix_spawnattr_init(&mAttributes);
        sigemptyset(&signals);
        posix_spawnattr_setsigmask(&mAttributes, &signals);
        sigfillset(&signals);
        posix_spawnattr_setsigdefault(&mAttributes, &signals);
        posix_spawnattr_setflags(&mAttributes,
                                 POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    }

    ~Spawner()
    {
        posix_spawnattr_destroy(&mAttributes);
        posix_spawn_file_actions_destroy(&mActions);
    }

    Spawner(const Spawner&) = delete;
    Spawner& operator=(const Spawner&) = delete;

    std::optional<ProcessId> spawn(std::vector<std::string> inArguments) const
    {
        std::vector<char*> pointers(inArguments.size() + 1);
        for (std::size_t index = 0; index < inArguments.size(); ++index)
            pointers[index] = inArguments[index].data();
        pid_t child = 0;
        if (posix_spawnp(&child, pointers[0], &mActions, &mAttributes, pointers.data(), environ) != 0)
            return std::nullopt;
        reapWhenEnded(child);
        return child;
    }

private:
    static void reapWhenEnded(pid_t inChild)
    {
        try {
            std::thread([inChild] { TEMP_FAILURE_RETRY(waitpid(inChild, nullptr, 0)); }).detach();
        } catch (const std::system_error&) {
            // The child runs all the same; without a thread it is reaped when this process ends.
        }
    }

    posix_spawn_file_actions_t mActions{};
    posix_spawnattr_t mAttributes{};
};

TqString percentEncoded(const TqString& inText)
{
    constexpr std::string_view kUnreserved =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~";
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    TqString encoded;
    for (const char character : inText.view()) {
        const auto byte = static_cast<unsigned char>(character);
        if (kUnreserved.find(character) != std::string_view::npos)
            encoded << character;
        else
            encoded << '%' << kDigits[byte / kDigits.size()] << kDigits[byte % kDigits.size()];
    }
    return encoded;
}

std::optional<ProcessId> openWebAddress(const TqString& inAddress)
{
    if (!Spawner({}).spawn({"xdg-open", std::string(inAddress)}))
        return std::nullopt;
    return 0;
}

std::optional<ProcessId> startProgram(std::vector<std::string> inArguments)
{
    std::string& program = inArguments.front();
    if (program.find(getPathSeparator()) == std::string::npos)
        return Spawner({}).spawn(std::move(inArguments));

    // A relative path would mean something else once the child has changed its folder.
    std::error_code error;
    program = std::filesystem::absolute(program, error);
    const Spawner spawner(folderOf(program));
    return spawner.spawn(std::move(inArguments));
}

bool awaitsReaping(ProcessId inProcess)
{
    // The state follows the program's name, which is in parentheses and may hold anything.
    const TqString status = Descriptor(concat("/proc/", inProcess, "/stat"), O_RDONLY).readAll();
    const std::size_t endOfName = status.view().rfind(')');
    return endOfName != std::string_view::npos && status.view().substr(endOfName).starts_with(") Z");
}

} // namespace

std::optional<ProcessId> launchProcess(const TqString& inPath, const TqString& inParameters, WindowState,
                                       const TqString& inSender)
{
    if (inPath.empty())
        return std::nullopt;
    if (inPath.startsWith(kWebAddressPrefix))
        return openWebAddress(concat(inPath, "?sender=", percentEncoded(inSender)));

    const TqString program = inPath.startsWith("\"") ? inPath : quoteArgument(inPath);
    return startProgram(splitCommandLine(concat(program, ' ', inParameters)));
}

bool isProcessAlive(ProcessId inProcess)
{
    return inProcess > 0 && kill(inProcess, 0) == 0 && !awaitsReaping(inProcess);
}

} // namespace TqObjects::os
