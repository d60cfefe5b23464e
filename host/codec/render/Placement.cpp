#include "render/Placement.h"

#include "Failure.h"

#include <algorithm>
#include <cmath>

namespace Codec {
namespace {

/// One direction of a stage; the two do not depend on each other.
struct Axis
{
    double pictureLength;
    double frameLength;
    double cropBefore;
    double cropAfter;
    double position;
    double scale;  ///< all told
    bool isZoomed; ///< by Motion
};

struct Interval
{
    std::int32_t start;
    std::int32_t end;
};

struct AxisPlacement
{
    Interval source;
    Interval target;
};

std::int32_t NearestPixel(double inPosition, double inLength)
{
    return static_cast<std::int32_t>(std::lround(std::clamp(inPosition, 0.0, inLength)));
}

/// Where the picture's first edge lies in the frame. One that is not scaled lies on whole pixels, so that
/// they are copied rather than resampled.
double OffsetOf(const Axis& inAxis)
{
    const double offset = inAxis.position * inAxis.frameLength - inAxis.pictureLength * inAxis.scale / 2;

    // Half a pixel goes the way that the picture was moved, since a move in whole pixels falls short by it.
    const double tieBreak = std::copysign(0.01, inAxis.position - 0.5);
    return inAxis.scale == 1 ? std::round(offset + tieBreak) : offset;
}

/// A scaled picture that misses the frame's edges by no more than a pixel is meant to reach them, unless its
/// edges were only cropped to be black.
void CloseSlivers(Interval& ioTarget, const Axis& inAxis)
{
    const auto length = static_cast<std::int32_t>(inAxis.frameLength);
    const bool wantsBorder = inAxis.cropBefore + inAxis.cropAfter > 0 && !inAxis.isZoomed;
    if (inAxis.scale != 1 && !wantsBorder && ioTarget.start <= 1 && ioTarget.end >= length - 1)
        ioTarget = {0, length};
}

std::optional<AxisPlacement> PlaceAlong(const Axis& inAxis)
{
    const double length = inAxis.pictureLength;
    const double offset = OffsetOf(inAxis);
    if (!std::isfinite(offset + inAxis.cropBefore + inAxis.cropAfter) || inAxis.scale < 0)
        throw Failure{RQ::kExporterUnknownError};

    const Interval kept{NearestPixel(inAxis.cropBefore * length, length),
                        NearestPixel((1 - inAxis.cropAfter) * length, length)};
    const auto toFrame = [&](double inPixel) {
        return NearestPixel(offset + inPixel * inAxis.scale, inAxis.frameLength);
    };
    Interval target{toFrame(kept.start), toFrame(kept.end)};
    if (target.start >= target.end)
        return std::nullopt;

    // Only an edge that the frame cuts off takes pixels from the picture.
    const auto toPicture = [&](double inPixel) {
        return NearestPixel((inPixel - offset) / inAxis.scale, length);
    };
    Interval source{std::clamp(toPicture(0), kept.start, kept.end - 1), 0};
    source.end = std::clamp(toPicture(inAxis.frameLength), source.start + 1, kept.end);
    CloseSlivers(target, inAxis);
    return AxisPlacement{source, target};
}

} // namespace

std::optional<Placement> Place(const FrameFormat& inPicture, const Stage& inStage)
{
    if (!inStage.frame.HasValidSize())
        throw Failure{RQ::kExporterUnknownError};

    const double width = inPicture.width;
    const double height = inPicture.height;
    const double frameWidth = inStage.frame.width;
    const double frameHeight = inStage.frame.height;
    const double stretch = inPicture.pixelAspect.ToDouble() / inStage.frame.pixelAspect.ToDouble();
    const double fit =
        inStage.scaleToFrame ? std::min(frameWidth / (width * stretch), frameHeight / height) : 1;

    const Crop& crop = inStage.crop;
    const Motion& motion = inStage.motion;
    const auto x = PlaceAlong({width, frameWidth, crop.left, crop.right, motion.position.x,
                               fit * stretch * motion.scale.x, motion.scale.x != 1});
    const auto y = PlaceAlong({height, frameHeight, crop.top, crop.bottom, motion.position.y,
                               fit * motion.scale.y, motion.scale.y != 1});
    if (!x || !y)
        return std::nullopt;
    return Placement{.source = {x->source.start, y->source.start, x->source.end, y->source.end},
                     .target = {x->target.start, y->target.start, x->target.end, y->target.end}};
}

} // namespace Codec
