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

/// The opaque pointer of a sender that reports damage; null for any other line.
const void* ReporterOfDamage(void* inSender, int inLevel, std::string_view inFormat)
{
    const AVClass* const kind = inSender ? *static_cast<const AVClass**>(inSender) : nullptr;
    if (kind == avcodec_get_class() && inFormat.starts_with("concealing "))
        return static_cast<AVCodecContext*>(inSender)->opaque;
    if (kind == avformat_get_class() && inLevel <= AV_LOG_ERROR)
        return static_cast<AVFormatContext*>(inSender)->opaque;
    return nullptr;
}

void OnLogLine(void* inSender, int inLevel, const char* inFormat, va_list /*inArguments*/)
{
    const void* const reporter = ReporterOfDamage(inSender, inLevel, inFormat);
    if (!reporter)
        return;
    Watches& watches = AllWatches();
    const std::lock_guard lock(watches.lock);
    const auto watch = watches.hasNoticed.find(reporter);
    if (watch != watches.hasNoticed.end())
        watch->second = true;
}

} // namespace

void CaptureLog()
{
    static std::once_flag once;
    std::call_once(once, av_log_set_callback, OnLogLine);
}

DamageWatch::DamageWatch()
{
    const std::lock_guard lock(AllWatches().lock);
    AllWatches().hasNoticed[this] = false;
}

DamageWatch::~DamageWatch()
{
    const std::lock_guard lock(AllWatches().lock);
    AllWatches().hasNoticed.erase(this);
}

bool DamageWatch::HasNoticed() const
{
    const std::lock_guard lock(AllWatches().lock);
    return AllWatches().hasNoticed.at(this);
}

} // namespace Codec
