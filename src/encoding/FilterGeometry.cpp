#include "FilterGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Ortiva {
namespace {

constexpr float kHundredPercent = 100.0F;

/// Amounts come from preset files, and may be of any size and sign.
std::int32_t Remainder(std::int64_t inLength, std::int64_t inFirstCut, std::int64_t inSecondCut)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(inLength - inFirstCut - inSecondCut, 0,
                                                              std::numeric_limits<std::int32_t>::max()));
}

/// A picture moves by whole pixels, unless the frame's own edges are what cuts it at its own size. The
/// offset that centres it is then a half where the crop takes an odd number of pixels, and only that puts
/// the cut on whole pixels: a whole move would show a pixel that the crop cuts off.
double Move(double inOffset, bool inIsCutByFrame)
{
    return inIsCutByFrame ? inOffset : std::trunc(inOffset);
}

/// The centre of inFrame, moved by the offsets, in fractions of its size.
ZUL::ParamPoint<double> PositionIn(const ParamRect& inFrame, double inOffsetX, double inOffsetY)
{
    return {(inFrame.Width() * 0.5 + inOffsetX) / inFrame.Width(),
            (inFrame.Height() * 0.5 + inOffsetY) / inFrame.Height()};
}

/// The share of the output's length that a cut takes, after rounding it down to a multiple of inStep pixels.
float PercentCut(std::int32_t inAmount, float inSourceLength, float inOutputLength, float inStep)
{
    const float pixels = std::trunc(static_cast<float>(inAmount) * (inOutputLength / inSourceLength));
    return std::floor(pixels / inStep) * inStep * kHundredPercent / inOutputLength;
}

} // namespace

ParamRect UsableCropAmounts(const ParamRect& inAmounts)
{
    const auto usable = [](std::int32_t inAmount) { return std::max(inAmount, 0); };
    return {usable(inAmounts.left), usable(inAmounts.top), usable(inAmounts.right), usable(inAmounts.bottom)};
}

ParamRect CroppedFrame(const ParamRect& inFrame, const ParamRect& inAmounts)
{
    const ParamRect cropped{.right = Remainder(inFrame.Width(), inAmounts.left, inAmounts.right),
                            .bottom = Remainder(inFrame.Height(), inAmounts.top, inAmounts.bottom)};
    return HasPixels(cropped) ? cropped : ParamRect();
}

FilterGeometry::FilterGeometry(const CV::VideoFormat& inSource, const CV::VideoFormat& inOutput,
                               const ParamRect& inAmounts)
    : mSource(inSource), mOutput(inOutput), mAmounts(inAmounts),
      mCropped(CroppedFrame(inSource.frameRect, inAmounts))
{}

std::optional<FilterGeometry> FilterGeometry::Create(const CV::VideoFormat& inSource,
                                                     const CV::VideoFormat& inOutput,
                                                     const ParamRect& inAmounts)
{
    const FilterGeometry geometry(inSource, inOutput, inAmounts);
    if (!HasPixels(inSource.frameRect) || !HasPixels(inOutput.frameRect) || !HasPixels(geometry.mCropped))
        return std::nullopt;
    return geometry;
}

MotionValues FilterGeometry::ScaleToFit() const
{
    const ParamRect& frame = mOutput.frameRect;
    const double stretch = mOutput.pixelAspectRatio.ToDouble() / mSource.pixelAspectRatio.ToDouble();
    const double toWidth = frame.Width() * stretch * kHundredPercent / mCropped.Width();
    const double toHeight = static_cast<double>(frame.Height()) * kHundredPercent / mCropped.Height();
    const auto scale = static_cast<float>(std::min(toWidth, toHeight));

    const auto [x, y] = CentringOffset();
    const bool isUnscaled = scale == kHundredPercent;
    const bool isCutAcross = isUnscaled && stretch == 1 && frame.Width() == mCropped.Width();
    const bool isCutDown = isUnscaled && frame.Height() == mCropped.Height();
    return {PositionIn(frame, Move(scale * x / kHundredPercent / stretch, isCutAcross),
                       Move(scale * y / kHundredPercent, isCutDown)),
            scale};
}

MotionValues FilterGeometry::CentreAtOwnSize() const
{
    const auto [x, y] = CentringOffset();
    return {PositionIn(mCropped, Move(x, /*inIsCutByFrame=*/true), Move(y, /*inIsCutByFrame=*/true)),
            kHundredPercent};
}

CropValues FilterGeometry::GetCropValues() const
{
    const float lineStep = tzamediatypes::IsInterlaced(mOutput.fieldType) ? 2 : 1;
    const auto columns = [&](std::int32_t inAmount) {
        return PercentCut(inAmount, mSource.frameRect.Width(), mOutput.frameRect.Width(), 1);
    };
    const auto lines = [&](std::int32_t inAmount) {
        return PercentCut(inAmount, mSource.frameRect.Height(), mOutput.frameRect.Height(), lineStep);
    };
    return {columns(mAmounts.left), lines(mAmounts.top), columns(mAmounts.right), lines(mAmounts.bottom)};
}

ZUL::ParamPoint<double> FilterGeometry::CentringOffset() const
{
    return {mSource.frameRect.Width() * 0.5 - (mCropped.Width() * 0.5 + mAmounts.left),
            mSource.frameRect.Height() * 0.5 - (mCropped.Height() * 0.5 + mAmounts.top)};
}

} // namespace Ortiva
