#pragma once

#include "FilterGeometry.h"
#include "OutputFormat.h"

#include <ortiva/EncoderTypes.h>

#include <host/project/Components.h>

namespace Ortiva {

struct BlurSettings
{
    bool enabled = false;
    double blurriness = 0.0;
    std::int32_t dimension = 0; ///< 0 horizontal and vertical, 1 horizontal, 2 vertical
};

/// A sequence that holds a source as one clip, with Motion, Crop and Gaussian Blur on each of its video
/// items. Every edit is an action in that sequence's undo history.
class FilteredSequence
{
public:
    struct ClipOptions
    {
        bool frameBlending;
        bool scaleToFrameSize;
    };

    struct Switches
    {
        bool motion;
        bool crop;
    };

    /// Without a sequence; edits then do nothing, as they do for a source without video.
    FilteredSequence() = default;

    /// Raises ZUL::NullInterfaceException when the host cannot make a clip of the source, or an effect.
    FilteredSequence(const InterfaceRef<CV::ISequence>& inSource, const SourceMedia& inMedia,
                     const OutputFormat& inFormat, ClipOptions inOptions);

    const InterfaceRef<CV::ISequence>& GetSequence() const { return mSequence; }

    void EnableMotionAndCrop(Switches inOn);
    void EnableBlur(bool inOn);

    void SetMotionParams(const MotionValues& inValues);
    void SetCropParams(const CropValues& inValues);
    void SetBlurParams(const BlurSettings& inBlur);

private:
    using EffectList = std::vector<InterfaceRef<CV::IVideoFilterComponent>>;

    void InsertItems(const InterfaceRef<CV::ITrackItemSelection>& inSelection);
    void AddEffects(const InterfaceRef<CV::ITrackItemSelection>& inSelection, ClipOptions inOptions);

    /// Of all the items.
    EffectList FindEffects(std::string_view inMatchName) const;
    void AddBypassActions(CV::ActionList& ioActions, std::string_view inMatchName, bool inBypass) const;

    /// Both pass over a position beyond the effect's parameters, and a parameter of another type.
    /// SetConstantParam first switches time varying off.
    template <class T>
    void SetParamKeyframe(const CV::IComponent& inEffect, std::size_t inPosition, T inValue);
    template <class T>
    void SetConstantParam(const CV::IComponent& inEffect, std::size_t inPosition, T inValue);

    void ExecuteAction(const InterfaceRef<CV::IAction>& inAction);
    void ExecuteUnlessEmpty(const CV::ActionList& inActions);

    InterfaceRef<CV::ISequence> mSequence;
    std::vector<InterfaceRef<CV::ITrackItem>> mVideoItems;
};

} // namespace Ortiva
