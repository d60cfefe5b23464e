#pragma once

#include "render/AudioRenderer.h"
#include "render/VideoRenderer.h"
#include "write/Writer.h"

namespace Codec {

/// An export's pictures and blocks of sound, in the order of their times. Raises SourceFailure and Failure.
class RangeRenderer
{
public:
    RangeRenderer(const RenderPlan& inPlan, const ExportSettings& inSettings, const std::stop_token& inStop);

    /// Encoders that take what this renders.
    Encoders MakeEncoders() const;

    /// How many times Next answers a frame.
    std::int64_t GetCount() const;

    /// Each with the timestamp that a Writer wants. Empty after the last.
    Frame Next();

private:
    bool IsPictureNext() const;
    Frame NextPicture();
    Frame NextBlock();

    const ExportSettings mSettings;
    const std::int64_t mFrameCount;
    const std::int64_t mSampleCount;
    std::optional<VideoRenderer> mVideo;
    std::optional<AudioRenderer> mAudio;
    std::int64_t mNextFrame = 0;
    std::int64_t mNextSample = 0;
};

} // namespace Codec
