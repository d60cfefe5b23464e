/*
 * Connects tests to the host's UI queue, messages and tracing. MessageLog and TraceCapture take
 * their locks for writing and reading alike, since deliveries may come from other threads, while
 * the scoped classes undo in their destructors what their constructors switched on.
 */
#include "support/Host.h"

#include <host/foundation/Debug.h>
#include <host/foundation/Strings.h>
#include <host/foundation/UIThread.h>

namespace Testing {

std::u16string Wide(const std::filesystem::path& inPath)
{
    return tzacore::utility::UTF8to16(inPath.native());
}

bool PumpUntil(const std::function<bool()>& inDone)
{
    // A condition that already holds returns true without pumping.
    while (!inDone()) {
        if (!ZUL::PumpUIThread(std::chrono::minutes(1)))
            return false;
    }
    return true;
}

std::size_t CountInotifyInstances()
{
    std::size_t count = 0;
    for (const auto& descriptor : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code ignored;
        // A link that cannot be read, as when its descriptor was closed meanwhile, yields an empty
        // path and is not counted.
        count += std::filesystem::read_symlink(descriptor, ignored) == "anon_inode:inotify";
    }
    return count;
}

void MessageLog::ReceiveMessage(const ZUL::Message& inMessage)
{
    const std::lock_guard lock(mLock);
    mMessages.push_back(inMessage.Clone());
}

TraceCapture::TraceCapture()
{
    tzacore::debug::SetTraceSink([this](std::string_view inLine) {
        const std::lock_guard lock(mLock);
        mText += inLine;
    });
    tzacore::debug::SetTraceLevel("Ortiva", 6);
}

TraceCapture::~TraceCapture()
{
    // The sink holds this object's address, so it must be removed before the members go.
    tzacore::debug::SetTraceLevel("Ortiva", 0);
    tzacore::debug::SetTraceSink({});
}

std::string TraceCapture::Text() const
{
    const std::lock_guard lock(mLock);
    return mText;
}

DebugSwitch::DebugSwitch(std::string inName) : mName(std::move(inName))
{
    tzacore::debug::SetDebugSwitch(mName, true);
}

DebugSwitch::~DebugSwitch()
{
    tzacore::debug::SetDebugSwitch(mName, false);
}

} // namespace Testing
