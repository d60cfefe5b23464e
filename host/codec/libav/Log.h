#pragma once

#include "libav/Libav.h"

namespace Codec {

/// Takes libav's log, for the whole process, away from the terminal. Call it before any other use of libav.
void CaptureLog();

/// Notices when a decoder patches up a damaged picture. A decoder that runs on several threads tells only the
/// log about that: the flag on the frame gets lost between its threads.
class ConcealmentWatch
{
public:
    ConcealmentWatch();
    ~ConcealmentWatch();
    ConcealmentWatch(const ConcealmentWatch&) = delete;
    ConcealmentWatch& operator=(const ConcealmentWatch&) = delete;

    /// Before the decoder is opened.
    void Watch(AVCodecContext& ioDecoder) { ioDecoder.opaque = this; }

    bool HasNoticed() const;
};

} // namespace Codec
