/*
 * Wraps a picture reader in filters that deinterlace or remove pulldown, and maps picture numbers
 * to the frames that must be fed in. The first request picks the starting frame; from then on
 * frames are fed in sequence and only the latest batch of results is kept. Requests must therefore
 * not go back behind that batch.
 */
#include "render/Fields.h"

#include "libav/FilterStream.h"

#include <algorithm>

namespace Codec {
namespace {

using tzamediatypes::FieldType;

/// So many frames go into the filters for so many pictures that come out.
struct Cycle
{
    int frames;
    int pictures;
};

/// Runs frames through filters that look at their neighbours.
class FilteredReader : public PictureReader
{
public:
    FilteredReader(std::unique_ptr<PictureReader> inFrames, const FilterChain& inChain, Cycle inCycle)
        : mFrames(std::move(inFrames)), mFilter([inChain](const AVFrame&) { return inChain; }),
          mCycle(inCycle)
    {}

    Frame PictureAt(std::int64_t inIndex) override
    {
        // Zero means not started: the loop below reads at least one frame on the first call, so
        // the count is positive afterwards.
        if (mNextFrame == 0)
            StartBefore(inIndex);
        // A filter may hold frames back and return an empty batch, or return several pictures at
        // once. mFirstReady moves past the old batch before the new one replaces it.
        while (inIndex >= mFirstReady + std::ssize(mReady)) {
            mFirstReady += std::ssize(mReady);
            mReady = mFilter.Filter(*mFrames->PictureAt(mNextFrame++));
        }
        return mReady[inIndex - mFirstReady];
    }

private:
    /// A whole cycle early, so that a picture is the same wherever a range starts.
    void StartBefore(std::int64_t inIndex)
    {
        // For 5 frames to 4 pictures, index 10 lies in cycle 2, so reading starts in cycle 1, at
        // frame 5, whose first picture counts as number 4. Pictures 4 to 9 are made and passed
        // over.
        const std::int64_t cycle = std::max<std::int64_t>(inIndex / mCycle.pictures - 1, 0);
        mNextFrame = cycle * mCycle.frames;
        mFirstReady = cycle * mCycle.pictures;
    }

    const std::unique_ptr<PictureReader> mFrames;
    FilterStream mFilter;
    const Cycle mCycle;
    std::int64_t mNextFrame = 0;
    std::vector<Frame> mReady;
    std::int64_t mFirstReady = 0;
};

const char* ParityOf(FieldType inFirstField)
{
    return inFirstField == FieldType::kUpperFirst ? "tff" : "bff";
}

} // namespace

std::unique_ptr<PictureReader> DeinterlaceFrames(std::unique_ptr<PictureReader> inFrames,
                                                 FieldType inFirstField)
{
    return std::make_unique<FilteredReader>(
        std::move(inFrames), FilterChain().Add("yadif=send_frame:", ParityOf(inFirstField)), Cycle{1, 1});
}

std::unique_ptr<PictureReader> DeinterlaceFields(std::unique_ptr<PictureReader> inFrames,
                                                 FieldType inFirstField)
{
    return std::make_unique<FilteredReader>(
        std::move(inFrames), FilterChain().Add("yadif=send_field:", ParityOf(inFirstField)), Cycle{1, 2});
}

std::unique_ptr<PictureReader> RemovePulldown(std::unique_ptr<PictureReader> inFrames, FieldType inFirstField)
{
    return std::make_unique<FilteredReader>(
        std::move(inFrames), FilterChain().Add("fieldmatch=order=", ParityOf(inFirstField)).Add("decimate"),
        Cycle{5, 4});
}

} // namespace Codec
