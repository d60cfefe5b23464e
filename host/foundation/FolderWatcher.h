#pragma once

#include <functional>
#include <optional>
#include <string>
#include <system_error>
#include <thread>

namespace SV {

/// An inotify instance and the thread that reads it.
class FolderWatcher
{
public:
    /// The same for every spelling of one folder.
    using Watch = int;

    /// Stands for every watch: the system had more events than it could keep.
    static constexpr Watch kAllWatches = -1;

    /// inChanged runs on the watcher's thread. Raises std::system_error without an instance or a thread.
    explicit FolderWatcher(std::function<void(Watch)> inChanged);

    /// Waits for the thread, so do not hold a lock that inChanged takes.
    ~FolderWatcher();

    /// Nothing, and outError says why, when the folder cannot be watched.
    std::optional<Watch> Add(std::u16string_view inFolder, std::error_code& outError) const;
    void Remove(Watch inWatch) const;

private:
    struct Descriptor
    {
        explicit Descriptor(int inNumber);
        ~Descriptor();
        Descriptor(const Descriptor&) = delete;
        Descriptor& operator=(const Descriptor&) = delete;

        const int number;
    };

    bool WaitForEvents() const;
    void ReportEvents() const;

    const std::function<void(Watch)> mChanged;
    const Descriptor mEvents;
    const Descriptor mStopSignal;
    std::thread mThread;
};

} // namespace SV
