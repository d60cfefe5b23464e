/*
 * Runs a thread that turns inotify events into calls of mChanged. Add and Remove change the set of
 * watches from the caller's side, while the thread alternates between WaitForEvents, which sleeps
 * in poll, and ReportEvents, which reads one buffer of events. The destructor ends that loop
 * through a second descriptor, mStopSignal, and joins the thread before the descriptors close.
 */
#include "FolderWatcher.h"

#include "System.h"

#include <host/foundation/SafeSave.h>

#include <cstring>

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace SV {
namespace {

constexpr std::uint32_t kChanges =
    IN_CREATE | IN_DELETE | IN_MOVE | IN_CLOSE_WRITE | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF;

/// inotify answers ENOSPC, "no space left on device", when the user's limit on watches is reached.
class WatchLimitCategory final : public std::error_category
{
public:
    const char* name() const noexcept override { return "folder watch"; }

    std::string message(int) const override
    {
        return "the system's limit on watched folders is reached (fs.inotify.max_user_watches)";
    }
};

std::error_code WatchError()
{
    static const WatchLimitCategory kWatchLimit;
    // Reads errno, so it must run straight after the failed call.
    return errno == ENOSPC ? std::error_code(ENOSPC, kWatchLimit) : tzacore::system::LastError();
}

} // namespace

FolderWatcher::Descriptor::Descriptor(int inNumber) : number(inNumber)
{
    if (number < 0)
        throw std::system_error(tzacore::system::LastError());
}

FolderWatcher::Descriptor::~Descriptor()
{
    close(number);
}

// The thread uses the three other members as soon as it starts, so mThread has to stay the last
// one declared.
FolderWatcher::FolderWatcher(std::function<void(Watch)> inChanged)
    : mChanged(std::move(inChanged)), mEvents(inotify_init1(IN_CLOEXEC | IN_NONBLOCK)),
      mStopSignal(eventfd(0, EFD_CLOEXEC)), mThread([this] {
          while (WaitForEvents())
              ReportEvents();
      })
{}

FolderWatcher::~FolderWatcher()
{
    // Nobody reads the counter back, so the stop signal stays readable and cannot be missed, even
    // while events are being reported.
    eventfd_write(mStopSignal.number, 1);
    mThread.join();
}

std::optional<FolderWatcher::Watch> FolderWatcher::Add(std::u16string_view inFolder,
                                                       std::error_code& outError) const
{
    const std::string folder = tzacore::system::NativePath(inFolder);
    // IN_ONLYDIR makes a path to a plain file fail instead of being watched.
    const Watch watch = inotify_add_watch(mEvents.number, folder.c_str(), kChanges | IN_ONLYDIR);
    if (watch >= 0)
        return watch;
    outError = WatchError();
    return std::nullopt;
}

void FolderWatcher::Remove(Watch inWatch) const
{
    inotify_rm_watch(mEvents.number, inWatch);
}

/// False when the thread is to end.
bool FolderWatcher::WaitForEvents() const
{
    pollfd sources[] = {{.fd = mStopSignal.number, .events = POLLIN},
                        {.fd = mEvents.number, .events = POLLIN}};
    // An interrupted wait counts as "go on"; other errors end the thread.
    if (poll(sources, std::size(sources), /*timeout=*/-1) < 0)
        return errno == EINTR;
    return sources[0].revents == 0;
}

void FolderWatcher::ReportEvents() const
{
    char buffer[4096];
    const ssize_t size = read(mEvents.number, buffer, sizeof buffer);
    // When read fails, size is -1 and the loop does not run. Events that did not fit in the buffer
    // wake the next poll.
    for (const char* next = buffer; next - buffer < size;) {
        inotify_event event;
        // Copied out because the buffer has no alignment guarantee for inotify_event.
        std::memcpy(&event, next, sizeof event);
        const char* const name = event.len > 0 ? next + sizeof event : "";
        next += sizeof event + event.len;

        if ((event.mask & IN_Q_OVERFLOW) != 0)
            mChanged(kAllWatches);
        // Reporting a SafeSave's temporary would send listeners to look before there is anything to see.
        else if ((event.mask & kChanges) != 0 && !tzacore::filesupport::IsTemporaryName(name))
            mChanged(event.wd);
    }
}

} // namespace SV
