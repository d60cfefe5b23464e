#pragma once

#include <ortiva/Types.h>

#include <host/project/Types.h>

#include <optional>

namespace Ortiva {

inline constexpr ParamRect kDVFrame{.right = 720, .bottom = 480};

constexpr bool HasPixels(const ParamRect& inFrame)
{
    return inFrame.right > inFrame.left && inFrame.bottom > inFrame.top;
}

/// The amounts that a crop cuts: one below zero would pad the picture with black, so it cuts nothing.
ParamRect UsableCropAmounts(const ParamRect& inAmounts);

/// A frame at the origin, as large as what the crop leaves of inFrame; all zero when that is no pixel.
ParamRect CroppedFrame(const ParamRect& inFrame, const ParamRect& inAmounts);

struct MotionValues
{
    ZUL::ParamPoint<double> position; ///< of the picture's centre, in fractions of the frame
    float scale;                      ///< percent
};

/// Percent of the picture's width or height.
struct CropValues
{
    float left;
    float top;
    float right;
    float bottom;
};

/// Turns crop amounts, which are source pixels, into the values of the Motion and Crop effects.
class FilterGeometry
{
public:
    /// Nothing when a frame is empty or the crop leaves no pixel.
    static std::optional<FilterGeometry> Create(const CV::VideoFormat& inSource,
                                                const CV::VideoFormat& inOutput, const ParamRect& inAmounts);

    /// Centres the cropped area and scales it until it touches the output frame.
    MotionValues ScaleToFit() const;

    /// Centres the cropped area, unscaled, in a frame of its own size.
    MotionValues CentreAtOwnSize() const;

    /// On whole pixels of the output, and on even lines of an interlaced one.
    CropValues GetCropValues() const;

private:
    FilterGeometry(const CV::VideoFormat& inSource, const CV::VideoFormat& inOutput,
                   const ParamRect& inAmounts);

    /// The source pixels by which the picture must move for the cropped area to be in the middle.
    ZUL::ParamPoint<double> CentringOffset() const;

    CV::VideoFormat mSource;
    CV::VideoFormat mOutput;
    ParamRect mAmounts;
    ParamRect mCropped;
};

} // namespace Ortiva
