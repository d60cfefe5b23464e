#pragma once

#include <host/project/Tracks.h>

namespace RQ {

/// What an exporter's settings depend on, copied out of the model so that any thread may read it.
struct SourceTraits
{
    /// A sequence has both formats, whichever media it holds.
    CV::VideoFormat video;
    CV::AudioFormat audio;

    bool hasVideo = false;
    bool hasAudio = false;
    bool hasAlpha = false;
    tzamediatypes::TickTime end;
};

/// Either group may be empty.
SourceTraits ReadSourceTraits(const ZUL::InterfaceRef<CV::IVideoTrackGroup>& inVideo,
                              const ZUL::InterfaceRef<CV::IAudioTrackGroup>& inAudio);

} // namespace RQ
