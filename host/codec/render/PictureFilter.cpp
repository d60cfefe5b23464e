/*
 * Translates a picture recipe into one chain of filters and runs pictures through it. The
 * placements of the stages are worked out once, at construction, from the upright size. The chain
 * is written when the first picture arrives, and again when one comes that the graph does not
 * accept. While writing, mForm follows the size, pixel format and colours that the picture has at
 * that point, since each step decides from them what to add; a step that changes the picture must
 * update it.
 */
#include "render/PictureFilter.h"

#include <algorithm>
#include <cmath>

namespace Codec {
namespace {

using ZUL::ParamRect;

bool Covers(const ParamRect& inRect, int inWidth, int inHeight)
{
    return inRect == ParamRect{0, 0, inWidth, inHeight};
}

/// Writes the filters of a recipe, keeping track of the form that the picture has after each.
class ChainWriter
{
public:
    ChainWriter(const PictureRecipe& inRecipe, const AVFrame& inPicture)
        : mRecipe(inRecipe), mForm(FormOf(inPicture))
    {}

    FilterChain Write(const std::vector<Placement>& inPlacements)
    {
        // Alpha has to be applied while the picture still has it, because the working formats of
        // the later steps carry none.
        if (Layout().flags & AV_PIX_FMT_FLAG_ALPHA && !mRecipe.ignoreAlpha)
            LayOverBlack();
        TurnUpright();
        // The placements were computed for the upright size, so the picture must have it before
        // the first stage cuts anything.
        if (mForm.width != mRecipe.upright.width || mForm.height != mRecipe.upright.height)
            ConvertTo(WorkingForm(mRecipe.upright.width, mRecipe.upright.height, Chroma::kFull));
        for (std::size_t i = 0; i < inPlacements.size(); ++i)
            RunStage(mRecipe.stages[i], inPlacements[i]);
        ConvertTo(mRecipe.output);
        return mChain;
    }

private:
    enum class Chroma
    {
        kAsOutput,
        kFull,
    };

    const AVPixFmtDescriptor& Layout() const { return *av_pix_fmt_desc_get(mForm.format); }

    /// In the output's colours, so that they are converted once, and planar, as the effects need it.
    PictureForm WorkingForm(int inWidth, int inHeight, Chroma inChroma) const
    {
        const PictureForm& output = mRecipe.output;
        const AVPixelFormat yuv = inChroma == Chroma::kFull ? AV_PIX_FMT_YUV444P : output.format;
        return {inWidth, inHeight, output.colour.IsRGB() ? AV_PIX_FMT_GBRP : yuv, output.colour};
    }

    void ConvertTo(const PictureForm& inForm)
    {
        AddConversion(mChain, mForm, inForm, mRecipe.scaleMethod);
        mForm = inForm;
    }

    void LayOverBlack()
    {
        ConvertTo({mForm.width, mForm.height, AV_PIX_FMT_GBRAP, Colour()});
        if (mRecipe.invertAlpha)
            mChain.Add("lutrgb=a=negval");
        mChain.Add("premultiply=inplace=1");
    }

    void TurnUpright()
    {
        if (mRecipe.orientation.swapsAxes) {
            // Turning 4:2:2 would leave chroma halved in height instead of width. Full chroma
            // avoids that, whereas 4:2:0 is halved both ways and can be turned as it is.
            if (Layout().log2_chroma_w != Layout().log2_chroma_h)
                ConvertTo(WorkingForm(mForm.width, mForm.height, Chroma::kFull));
            // This mode only swaps rows and columns; any mirroring is left to the flips below.
            mChain.Add("transpose=cclock_flip");
            std::swap(mForm.width, mForm.height);
        }
        if (mRecipe.orientation.mirrorsLeftToRight)
            mChain.Add("hflip");
        if (mRecipe.orientation.mirrorsTopToBottom)
            mChain.Add("vflip");
    }

    void RunStage(const Stage& inStage, const Placement& inPlacement)
    {
        const ParamRect& target = inPlacement.target;
        const FrameFormat& frame = inStage.frame;
        const bool blurs = inStage.blur.horizontal > 0 || inStage.blur.vertical > 0;
        const bool pads = !Covers(target, frame.width, frame.height);

        if (!Covers(inPlacement.source, mForm.width, mForm.height))
            Cut(inPlacement.source);
        if (blurs || pads || target.Width() != mForm.width || target.Height() != mForm.height) {
            // The lowest bit of the combined value is set if any edge or side is odd: 961 | 540 is
            // odd. An odd edge would fall inside a chroma sample that covers two pixels, so full
            // chroma is used then.
            const int edges =
                target.left | target.top | target.right | target.bottom | frame.width | frame.height;
            ConvertTo(
                WorkingForm(target.Width(), target.Height(), edges % 2 ? Chroma::kFull : Chroma::kAsOutput));
        }
        if (blurs)
            AddBlur(inStage.blur);
        if (pads)
            Pad(frame, target);
    }

    void Cut(const ParamRect& inKept)
    {
        const int chromaWidth = 1 << Layout().log2_chroma_w;
        const int chromaHeight = 1 << Layout().log2_chroma_h;
        // Sample sizes are powers of two, so one remainder tests both edges. With chroma two
        // pixels wide, keeping columns 2 to 101 gives 2 | 101 = 103, which is odd, so the cut
        // would split a sample.
        const bool splitsChroma =
            (inKept.left | inKept.right) % chromaWidth || (inKept.top | inKept.bottom) % chromaHeight;
        if (splitsChroma)
            ConvertTo(WorkingForm(mForm.width, mForm.height, Chroma::kFull));
        mChain.Add("crop=", inKept.Width(), ':', inKept.Height(), ':', inKept.left, ':', inKept.top);
        mForm.width = inKept.Width();
        mForm.height = inKept.Height();
    }

    /// The blur filter's vector code gives black or false colours, or corrupts memory, where a plane is
    /// narrow or short for the slices that it cuts it into. So a small picture is blurred on one thread, with
    /// its edges repeated out to a size that the filter handles, and cut back after.
    void AddBlur(const Blur& inBlur)
    {
        constexpr int kFirstPlane = 0b001;
        constexpr int kOtherPlanes = 0b110;
        constexpr int kShortestSafeSide = 64;
        const int width = std::max(mForm.width, kShortestSafeSide);
        const int height = std::max(mForm.height, kShortestSafeSide);
        const bool isSmall = width != mForm.width || height != mForm.height;
        if (isSmall)
            RepeatEdgesOutTo(width, height);
        AddBlurOfPlanes(kFirstPlane, inBlur, isSmall);
        // Blur is given in pixels of the full picture. Where chroma has half the width, a
        // deviation of 4 pixels spans only 2 of its samples.
        AddBlurOfPlanes(kOtherPlanes,
                        {std::ldexp(inBlur.horizontal, -Layout().log2_chroma_w),
                         std::ldexp(inBlur.vertical, -Layout().log2_chroma_h)},
                        isSmall);
        // mForm kept the size from before the edges were repeated, so it tells how much to cut
        // back to.
        if (isSmall)
            mChain.Add("crop=", mForm.width, ':', mForm.height, ":0:0");
    }

    /// Repeats the right column and the bottom line; the filter that does so fills at most half the picture.
    void RepeatEdgesOutTo(int inWidth, int inHeight)
    {
        // A width of 20 grows to 40 and then to 64, so no step adds more columns than the picture
        // already has.
        for (int width = mForm.width; width < inWidth;) {
            const int grown = std::min(2 * width, inWidth);
            mChain.Add("pad=", grown, ':', mForm.height, ":0:0");
            mChain.Add("fillborders=right=", grown - width, ":mode=smear");
            width = grown;
        }
        // The width is already full here, so the repeated bottom line also fills the corner.
        for (int height = mForm.height; height < inHeight;) {
            const int grown = std::min(2 * height, inHeight);
            mChain.Add("pad=", inWidth, ':', grown, ":0:0");
            mChain.Add("fillborders=bottom=", grown - height, ":mode=smear");
            height = grown;
        }
    }

    void AddBlurOfPlanes(int inPlanes, const Blur& inBlur, bool inOnOneThread)
    {
        // The filter takes a deviation of zero to mean no blur in either direction.
        constexpr double kInvisible = 0.01;
        constexpr double kWidest = 1024;
        constexpr int kPassesForABellCurve = 3;
        // Clamping to a tiny deviation keeps a blur in one direction working when the other is
        // zero.
        mChain.Add("gblur=planes=", inPlanes, ":steps=", kPassesForABellCurve,
                   ":sigma=", std::clamp(inBlur.horizontal, kInvisible, kWidest),
                   ":sigmaV=", std::clamp(inBlur.vertical, kInvisible, kWidest),
                   inOnOneThread ? ":threads=1" : "");
    }

    void Pad(const FrameFormat& inFrame, const ParamRect& inTarget)
    {
        mChain.Add("pad=", inFrame.width, ':', inFrame.height, ':', inTarget.left, ':', inTarget.top);
        mForm.width = inFrame.width;
        mForm.height = inFrame.height;
    }

    const PictureRecipe& mRecipe;
    PictureForm mForm;
    FilterChain mChain;
};

} // namespace

PictureFilter::PictureFilter(PictureRecipe inRecipe) : mRecipe(std::move(inRecipe))
{
    const FrameFormat* picture = &mRecipe.upright;
    for (const Stage& stage : mRecipe.stages) {
        // A stage that leaves nothing adds no placement, which makes the counts differ and
        // ShowsAnything false. When the counts match, placement i belongs to stage i, as Write
        // relies on.
        if (const std::optional<Placement> placement = Place(*picture, stage))
            mPlacements.push_back(*placement);
        // Each stage takes the whole frame of the one before as its picture, borders included.
        picture = &stage.frame;
    }
}

Frame PictureFilter::Filter(const AVFrame& inPicture)
{
    // Only the graph depends on the incoming picture's form; the placements stay valid because
    // every picture is first brought to the upright size.
    if (!mGraph || !mGraph->Accepts(inPicture))
        mGraph.emplace(ChainWriter(mRecipe, inPicture).Write(mPlacements), inPicture);
    return mGraph->Filter(inPicture);
}

} // namespace Codec
