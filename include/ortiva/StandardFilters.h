#pragma once

#include <ortiva/Types.h>

namespace Ortiva {

/// How a cropped picture meets the output frame. Presets store the number.
enum class CropType : std::uint32_t
{
    kScaleToFit = 0,   ///< what remains is centred and scaled, keeping its shape, until it touches the frame
    kBlackBorders = 1, ///< the picture stays in place, and what was cut off turns black

    /// What remains is centred at its own size, and the frame's edges do the cutting. So the application sets
    /// the exporter's width and height to the cropped size.
    kChangeOutputSize = 2,
};

/// The crop settings of an encoder; a handle to them keeps that encoder alive. For the UI thread.
/// A change shows in the output preview at once, and in the output from the next StartEncode on.
class IStandardFilters : public ZUL::ZULUnknown
{
public:
    static constexpr Guid kIID{"A3776551-B3E7-4005-BAFC-86FF78CC144D"};

    virtual void SetCropEnabled(bool inEnabled) = 0;
    virtual bool GetCropEnabled() const = 0;

    virtual void SetCropType(CropType inType) = 0;
    virtual CropType GetCropType() const = 0;

    /// The source pixels to cut from each edge; a negative amount cuts nothing, and GetCropRect answers 0 for
    /// it. Switch cropping on first: while it is off, an encoder ignores new amounts.
    virtual void SetCropRect(const ParamRect& inAmounts) = 0;
    virtual ParamRect GetCropRect() const = 0;
};

} // namespace Ortiva
