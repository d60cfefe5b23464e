/*
 * Turns a source's sound into an unbroken run of blocks: a computed tone for bars, decoded audio
 * for a file. Both readers keep the position of the next sample, and each NextBlock moves it on by
 * the length of what it returns. For a file, BlockAtPosition chooses between silence, a whole
 * block and the rest of one, while Advance fetches the next block and settles its time.
 */
#include "read/SoundReader.h"

#include "libav/Frames.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>

namespace Codec {
namespace {

constexpr int kSamplesInBlock = 4096;

class ToneReader : public SoundReader
{
public:
    ToneReader(FrameRate inRate, TickTime inStart) : mPosition(NearestCount(inStart, inRate))
    {
        // The model carries no samples; it only tells Silence the format, rate and channel layout
        // to use.
        mModel->format = AV_SAMPLE_FMT_FLTP;
        mModel->sample_rate = static_cast<int>(std::lround(inRate.GetValue()));
        av_channel_layout_default(&mModel->ch_layout, 1);
    }

    Frame NextBlock() override
    {
        constexpr double kHertz = 1000;
        constexpr double kAmplitude = 0.25;
        const MutableFrame block = Silence(*mModel, kSamplesInBlock);
        // With planar floats and a single channel, data[0] holds all the samples.
        for (float& sample : std::span(reinterpret_cast<float*>(block->data[0]), kSamplesInBlock)) {
            // The remainder keeps the sine's argument below one second, so precision does not fall
            // as the position grows. Nothing clicks at the wrap, because a whole number of cycles
            // fits into a second. The survey refuses bars with a rate below 1, so the divisor is
            // not zero.
            const double seconds = static_cast<double>(mPosition++ % block->sample_rate) / block->sample_rate;
            sample = static_cast<float>(kAmplitude * std::sin(2 * std::numbers::pi * kHertz * seconds));
        }
        return block;
    }

private:
    const MutableFrame mModel = NewFrame();
    std::int64_t mPosition;
};

// Asked for each block anew, because the rate may change within a file.
FrameRate RateOf(const AVFrame& inBlock)
{
    if (inBlock.sample_rate <= 0)
        throw SourceFailure{RQ::kImporterBadFile};
    return FrameRate::FromRatio(inBlock.sample_rate);
}

TickTime DurationOf(const AVFrame& inBlock)
{
    return TickTime::FrameToTime(inBlock.nb_samples, RateOf(inBlock));
}

bool IsWithin(TickTime inDistance, TickTime inFirst, TickTime inSecond)
{
    return std::max(inFirst, inSecond) - std::min(inFirst, inSecond) <= inDistance;
}

/// Puts each block of a file where its time says, filling gaps and cutting overlaps, so that the sound stays
/// in step with the picture. All times are the file's own.
class FileSoundReader : public SoundReader
{
public:
    // The order of the members matters here: the decoder's start needs mPosition, and the first
    // block needs the decoder.
    FileSoundReader(std::u16string inPath, const Survey& inSurvey, TickTime inStart, std::stop_token inStop)
        : mPosition(inSurvey.origin + inStart),
          mDecoder(std::move(inPath), *inSurvey.audioTrack, mPosition - kRunUp, std::move(inStop)),
          mUpcoming(mDecoder.Next()), mLatest(mUpcoming.frame)
    {
        if (!mUpcoming.frame)
            throw SourceFailure{RQ::kImporterBadFile};
        // Only the first block is unrounded. Later ones that fit are set to the end of their
        // predecessor and so inherit its exactness.
        mUpcoming.time = mUpcoming.time.IsValid() ? Unrounded(mUpcoming, inSurvey) : inSurvey.origin;
    }

    Frame NextBlock() override
    {
        const Frame block = BlockAtPosition();
        // Moves by the length of the block handed out, not of the one decoded, so that a cut block
        // or a piece of silence is followed without a gap.
        mPosition = mPosition + DurationOf(*block);
        return block;
    }

private:
    /// A decoder needs some blocks after a seek until its samples are those of an unbroken run.
    static constexpr TickTime kRunUp = Milliseconds(250);

    /// Times that are off by less than this are inexact; more is a gap or an overlap.
    static constexpr TickTime kJitter = Milliseconds(15);

    /// Some files keep times in milliseconds, but blocks of one length give away the exact sample.
    static TickTime Unrounded(const TimedFrame& inBlock, const Survey& inSurvey)
    {
        // Treats a block as one frame of a rate, to count whole blocks since firstBlockEnd. With
        // 1024 samples at 48000 Hz, a block lasts 21.333 ms; if the first ends at 21.333 ms and
        // this one says 85 ms, that is 2.98 blocks, rounded to 3, and the exact time is 85.333 ms.
        const FrameRate blockRate = FrameRate::Create(DurationOf(*inBlock.frame).GetTicks());
        const std::int64_t blocks = NearestCount(inBlock.time - inSurvey.firstBlockEnd, blockRate);
        const TickTime exact = inSurvey.firstBlockEnd + TickTime::FrameToTime(blocks, blockRate);
        const TickTime precision = TimeOf(1, inSurvey.audioTrack->timeBase);
        // A time base of 1/1000 s is coarser than a sample at 48000 Hz, so its times count as
        // rounded; one of 1/48000 s is not, and its times are kept.
        const bool isRounded = precision > TickTime::FrameToTime(1, RateOf(*inBlock.frame));
        return isRounded && IsWithin(precision, exact, inBlock.time) ? exact : inBlock.time;
    }

    Frame BlockAtPosition()
    {
        for (; mUpcoming.frame; Advance()) {
            // The number of the block's samples that lie before the position. A negative number is
            // a gap: 10000 missing samples come out as silent blocks of 4096, 4096 and 1808.
            const std::int64_t passed = NearestCount(mPosition - mUpcoming.time, RateOf(*mUpcoming.frame));
            if (passed < 0)
                return Silence(*mUpcoming.frame,
                               static_cast<int>(std::min<std::int64_t>(-passed, kSamplesInBlock)));
            // A block that lies wholly before the position is skipped by the loop, which is also
            // how the run-up is dropped. One that lies partly before it loses its start: 24 passed
            // samples of 1024 leave 1000.
            if (passed < mUpcoming.frame->nb_samples)
                return passed == 0 ? mUpcoming.frame
                                   : SamplesAfter(*mUpcoming.frame, static_cast<int>(passed));
        }
        // After the end no upcoming frame is left, so the last real block lends its format to the
        // silence.
        return Silence(*mLatest, kSamplesInBlock);
    }

    void Advance()
    {
        // Must be computed before the exchange replaces the block. If 1.000 s is expected, a block
        // at 1.010 s is moved to 1.000 s, while one at 1.020 s keeps its time and leaves a gap of
        // 20 ms.
        const TickTime expected = mUpcoming.time + DurationOf(*mUpcoming.frame);
        mLatest = std::exchange(mUpcoming, mDecoder.Next()).frame;
        if (!mUpcoming.time.IsValid() || IsWithin(kJitter, mUpcoming.time, expected))
            mUpcoming.time = expected;
    }

    TickTime mPosition;
    SeekingDecoder mDecoder;
    TimedFrame mUpcoming;
    Frame mLatest;
};

} // namespace

std::unique_ptr<SoundReader> ReadSound(const Source& inSource, const Survey& inSurvey, TickTime inStart,
                                       const std::stop_token& inStop)
{
    // A survey that has audio but no track for it comes from bars, so the tone is what remains.
    if (inSurvey.audioTrack)
        return std::make_unique<FileSoundReader>(std::get<FileSource>(inSource).path, inSurvey, inStart,
                                                 inStop);
    return std::make_unique<ToneReader>(inSurvey.info.audio->sampleRate, inStart);
}

} // namespace Codec
