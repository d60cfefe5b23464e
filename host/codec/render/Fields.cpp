#include "render/Fields.h"

#include "libav/FilterGraph.h"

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
    FilteredReader(std::unique_ptr<PictureReader> inFrames, FilterChain inChain, Cycle inCycle)
        : mFrames(std::move(inFrames)), mChain(std::move(inChain)), mCycle(inCycle)
    {}

    Frame PictureAt(std::int64_t inIndex) override
    {
        if (!mGraph)
            StartBefore(inIndex);
        while (mNextPicture <= inIndex) {
            if (Frame picture = mGraph->Pull()) {
                mShown = std::move(picture);
                ++mNextPicture;
            } else {
                Feed();
            }
        }
        return mShown;
    }

private:
    /// A whole cycle early, so that a picture is the same wherever a range starts.
    void StartBefore(std::int64_t inIndex)
    {
        const std::int64_t cycle = std::max<std::int64_t>(inIndex / mCycle.pictures - 1, 0);
        mNextFrame = cycle * mCycle.frames;
        mNextPicture = cycle * mCycle.pictures;
        mGraph.emplace(mChain, *mFrames->PictureAt(mNextFrame));
    }

    void Feed()
    {
        const Frame frame = mFrames->PictureAt(mNextFrame);
        if (!mGraph->Accepts(*frame)) {
            // The source changed its format. The pictures that the old filters hold back are shown as the
            // last.
            const std::int64_t cycle = mNextFrame / mCycle.frames;
            mNextPicture = std::max(mNextPicture, mShown ? cycle * mCycle.pictures : 0);
            mGraph.emplace(mChain, *frame);
        }
        mGraph->Push(*frame);
        ++mNextFrame;
    }

    const std::unique_ptr<PictureReader> mFrames;
    const FilterChain mChain;
    const Cycle mCycle;
    std::optional<FilterGraph> mGraph;
    std::int64_t mNextFrame = 0;
    std::int64_t mNextPicture = 0;
    Frame mShown;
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
