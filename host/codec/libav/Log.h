#pragma once

#include "libav/Libav.h"

namespace Codec {

/// Takes libav's log, for the whole process, away from the terminal. Call it before any other use of libav.
void CaptureLog();

/// Notices the damage that libav works around and tells only the log about: a demuxer skips what it cannot
/// read, and a decoder patches up a picture but, on several threads, loses the flag that says so.
class DamageWatch
{
public:
    DamageWatch();
    ~DamageWatch();
    DamageWatch(const DamageWatch&) = delete;
    DamageWatch& operator=(const DamageWatch&) = delete;

    /// Before the decoder is opened.
    void Watch(AVCodecContext& ioDecoder) { ioDecoder.opaque = this; }

    /// Every error that it logs counts, so this is only for a demuxer that does not complain of healthy
    /// files.
    void Watch(AVFormatContext& ioDemuxer) { ioDemuxer.opaque = this; }

    bool HasNoticed() const;
};

} // namespace Codec
