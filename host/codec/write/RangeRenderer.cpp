/*
 * Merges an export's pictures and sound blocks into one sequence ordered by time. Next compares
 * the start of the next picture with that of the next block, and renders the earlier one. The two
 * counters decide what comes next and also become the timestamps.
 */
#include "write/RangeRenderer.h"

#include "write/Formats.h"

#include <algorithm>

namespace Codec {
namespace {

/// AAC takes no other number, except in the last block.
constexpr std::int64_t kSamplesInBlock = 1024;

} // namespace

RangeRenderer::RangeRenderer(const RenderPlan& inPlan, const ExportSettings& inSettings,
                             const std::stop_token& inStop)
    : mSettings(inSettings), mFrameCount(FrameCountOf(inSettings)), mSampleCount(SampleCountOf(inSettings))
{
    const ContainerFormat format = FormatOf(inSettings.container);
    if (inSettings.video)
        mVideo.emplace(inPlan.video, *inSettings.video, format.pixelFormat, inStop);
    if (inSettings.audio)
        mAudio.emplace(inPlan.audio, *inSettings.audio, format.sampleFormat, inSettings.start, inStop);
}

Encoders RangeRenderer::MakeEncoders() const
{
    Encoders encoders;
    if (mVideo)
        encoders.video = Encoder::ForVideo(mSettings, mVideo->GetForm());
    if (mAudio)
        encoders.audio = Encoder::ForAudio(mSettings, mAudio->GetModel());
    return encoders;
}

std::int64_t RangeRenderer::GetCount() const
{
    // Rounds up, since the last block may be short: 48000 samples give 46 full blocks and one of
    // 896, so 47.
    return mFrameCount + (mSampleCount + kSamplesInBlock - 1) / kSamplesInBlock;
}

Frame RangeRenderer::Next()
{
    if (IsPictureNext())
        return NextPicture();
    return mNextSample < mSampleCount ? NextBlock() : nullptr;
}

bool RangeRenderer::IsPictureNext() const
{
    if (mNextFrame == mFrameCount || mNextSample == mSampleCount)
        return mNextFrame < mFrameCount;
    return TickTime::FrameToTime(mNextFrame, mSettings.video->frameRate) <=
           TimeOf(mNextSample, {1, mSettings.audio->sampleRate});
}

Frame RangeRenderer::NextPicture()
{
    const TickTime time = mSettings.start + TickTime::FrameToTime(mNextFrame, mSettings.video->frameRate);
    const MutableFrame picture = mVideo->FrameAt(time);
    // The timestamp counts from the start of the range, whereas the time asked of the renderer
    // includes mSettings.start.
    picture->pts = mNextFrame++;
    return picture;
}

Frame RangeRenderer::NextBlock()
{
    const MutableFrame block =
        mAudio->NextBlock(static_cast<int>(std::min(kSamplesInBlock, mSampleCount - mNextSample)));
    block->pts = mNextSample;
    mNextSample += block->nb_samples;
    return block;
}

} // namespace Codec
