#include "libav/Log.h"

#include <map>
#include <mutex>
#include <string_view>

namespace Codec {
namespace {

/// Looked up rather than followed, since the application may run decoders with opaque pointers of its own.
struct Watches
{
    std::mutex lock;
    std::map<const void*, bool> hasNoticed;
};

Watches& AllWatches()
{
    // Never destroyed: a decoder may still run while the process exits.
    static auto* const watches = new Watches;
    return *watches;
}

void OnLogLine(void* inSender, int /*inLevel*/, const char* inFormat, va_list /*inArguments*/)
{
    const bool isFromCodec = inSender && *static_cast<const AVClass**>(inSender) == avcodec_get_class();
    if (!isFromCodec || !std::string_view(inFormat).starts_with("concealing "))
        return;
    Watches& watches = AllWatches();
    const std::lock_guard lock(watches.lock);
    const auto watch = watches.hasNoticed.find(static_cast<AVCodecContext*>(inSender)->opaque);
    if (watch != watches.hasNoticed.end())
        watch->second = true;
}

} // namespace

void CaptureLog()
{
    static std::once_flag once;
    std::call_once(once, av_log_set_callback, OnLogLine);
}

ConcealmentWatch::ConcealmentWatch()
{
    const std::lock_guard lock(AllWatches().lock);
    AllWatches().hasNoticed[this] = false;
}

ConcealmentWatch::~ConcealmentWatch()
{
    const std::lock_guard lock(AllWatches().lock);
    AllWatches().hasNoticed.erase(this);
}

bool ConcealmentWatch::HasNoticed() const
{
    const std::lock_guard lock(AllWatches().lock);
    return AllWatches().hasNoticed.at(this);
}

} // namespace Codec
