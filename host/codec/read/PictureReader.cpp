/*
 * Gives pictures by index from one of three readers: one repeats a single picture, one opens the
 * files of a sequence as they are needed, and one decodes a movie. The movie reader seeks once and
 * then only decodes forwards, holding the picture that is shown and at most one that is not due
 * yet. ReadPictures chooses the reader from the source and its survey.
 */
#include "read/PictureReader.h"

#include <algorithm>

namespace Codec {
namespace {

class ConstantReader : public PictureReader
{
public:
    explicit ConstantReader(Frame inPicture) : mPicture(std::move(inPicture)) {}

    Frame PictureAt(std::int64_t) override { return mPicture; }

private:
    const Frame mPicture;
};

class StillSequenceReader : public PictureReader
{
public:
    StillSequenceReader(std::vector<std::u16string> inPaths, std::stop_token inStop)
        : mPaths(std::move(inPaths)), mStop(std::move(inStop))
    {}

    Frame PictureAt(std::int64_t inIndex) override
    {
        const std::int64_t index = std::min<std::int64_t>(inIndex, std::ssize(mPaths) - 1);
        // Reads a file only when the index changes, so that a repeated or clamped index gets the
        // same object. No real index equals the initial -1, so the first call reads.
        if (std::exchange(mIndex, index) != index)
            mPicture = SurveyFile(mPaths[index], mStop).still;
        // A file that turns out to be a movie or sound has no still in its survey.
        if (!mPicture)
            throw SourceFailure{RQ::kImporterNoImportableStreams};
        return mPicture;
    }

private:
    const std::vector<std::u16string> mPaths;
    const std::stop_token mStop;
    std::int64_t mIndex = -1;
    Frame mPicture;
};

/// Gives each of a movie's pictures the index nearest to its time, and shows it until the next. That evens
/// out rounded and jittering times as well as a variable rate.
class MovieReader : public PictureReader
{
public:
    // Members are initialised in the order of their declaration, and mLastIndex needs mRate. The
    // survey counts at least one frame, so mLastIndex is never negative.
    MovieReader(std::u16string inPath, const Survey& inSurvey, std::stop_token inStop)
        : mPath(std::move(inPath)), mTrack(*inSurvey.videoTrack), mOrigin(inSurvey.origin),
          mRate(inSurvey.info.video->frameRate),
          mLastIndex(inSurvey.info.video->duration.ToFrame64(mRate) - 1), mStop(std::move(inStop))
    {}

    Frame PictureAt(std::int64_t inIndex) override
    {
        const std::int64_t index = std::min(inIndex, mLastIndex);
        // With mLastIndex 99, a first call for 95 seeks to 83, and the loop below decodes on to
        // 95. In a movie of fewer than 17 pictures the target lies before the origin.
        if (!mDecoder)
            SeekTo(std::min(index, mLastIndex - kMostFramesHeldBack));
        // With pictures at 4, 5 and 7, a call for 6 moves from 4 to 5 and leaves 7 waiting in
        // mUpcoming. At the end of the file the upcoming frame is empty, and the last picture
        // stays.
        while (IndexOf(mShown) < index && Upcoming().frame && IndexOf(Upcoming()) <= index)
            mShown = *std::exchange(mUpcoming, std::nullopt);
        return mShown.frame;
    }

private:
    TickTime TimeAt(std::int64_t inIndex) const { return mOrigin + TickTime::FrameToTime(inIndex, mRate); }
    std::int64_t IndexOf(const TimedFrame& inPicture) const
    {
        return NearestCount(inPicture.time - mOrigin, mRate);
    }

    void SeekTo(std::int64_t inIndex)
    {
        // A picture slightly late for its index still belongs to it, so the target lies half a
        // frame on, less one tick. At 10 ticks per frame that is 4 ticks; 5 would be halfway to
        // the next index.
        const TickTime latestTimeOfIndex =
            TimeAt(inIndex) + TickTime::TicksToTime(mRate.GetTicksPerFrame() / 2 - 1);
        mShown = mDecoder.emplace(mPath, mTrack, latestTimeOfIndex, mStop).Next();
        if (!mShown.frame)
            throw SourceFailure{RQ::kImporterBadFile};
        if (!mShown.time.IsValid())
            mShown.time = mOrigin;
    }

    const TimedFrame& Upcoming()
    {
        if (mUpcoming)
            return *mUpcoming;
        mUpcoming = mDecoder->Next();
        // A picture without a time is taken to follow the shown one by a frame. The end of the
        // file gets a time too, since the comparison below needs a valid one.
        if (!mUpcoming->frame || !mUpcoming->time.IsValid())
            mUpcoming->time = mShown.time + TickTime::FrameToTime(1, mRate);

        // Where the clock starts over, as in recordings that were joined, what follows would be lost.
        if (mUpcoming->time + kLongestStepBack < mShown.time)
            throw SourceFailure{RQ::kImporterBadFile};
        return *mUpcoming;
    }

    /// Started at a key frame among the last few, the H.264 decoder keeps the last picture to itself.
    static constexpr std::int64_t kMostFramesHeldBack = 16;
    // Smaller steps back are tolerated: after a picture at 10 s, one at 9.6 s is accepted and one
    // at 9.4 s raises.
    static constexpr TickTime kLongestStepBack = Milliseconds(500);

    const std::u16string mPath;
    const Track mTrack;
    const TickTime mOrigin;
    const FrameRate mRate;
    const std::int64_t mLastIndex;
    const std::stop_token mStop;
    std::optional<SeekingDecoder> mDecoder;
    TimedFrame mShown;
    std::optional<TimedFrame> mUpcoming;
};

} // namespace

std::unique_ptr<PictureReader> ReadPictures(const Source& inSource, const Survey& inSurvey,
                                            const std::stop_token& inStop)
{
    // Must come first: the survey of a sequence also has a still, that of its first file, and the
    // last line would repeat it for every index.
    if (const auto* const stills = std::get_if<StillSequenceSource>(&inSource))
        return std::make_unique<StillSequenceReader>(stills->paths, inStop);
    if (inSurvey.videoTrack)
        return std::make_unique<MovieReader>(std::get<FileSource>(inSource).path, inSurvey, inStop);
    return std::make_unique<ConstantReader>(inSurvey.still);
}

} // namespace Codec
