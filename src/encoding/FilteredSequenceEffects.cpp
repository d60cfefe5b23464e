/*
 * Finds the Motion, Crop and Gaussian Blur effects by match name in the component chains of the
 * video items and edits them through host actions. The Enable methods collect bypass actions and
 * hand them over as one list, while the Set methods execute an action for each write. Those writes
 * look a parameter up by its position and by the C++ type of the value, and do nothing where
 * either does not fit.
 */
#include "FilteredSequence.h"

#include <host/media/VideoFilterFactory.h>

namespace Ortiva {
namespace {

// The positions of the effects' parameters.
constexpr std::size_t kMotionPosition = 0;
constexpr std::size_t kMotionScaleHeight = 1;
constexpr std::size_t kMotionScaleWidth = 2;
constexpr std::size_t kMotionUniformScale = 3;

constexpr std::size_t kCropLeft = 0;
constexpr std::size_t kCropTop = 1;
constexpr std::size_t kCropRight = 2;
constexpr std::size_t kCropBottom = 3;
constexpr std::size_t kCropZoom = 4;

constexpr std::size_t kBlurBlurriness = 0;
constexpr std::size_t kBlurDimension = 1;

// The C++ type of the value picks the parameter type, so changing a settings field from double to
// float would make its writes miss a kDouble parameter without any error. A type that is not
// listed, such as std::int64_t, counts as a point.
template <class T>
constexpr CV::ParamType ParamTypeOf()
{
    if constexpr (std::is_same_v<T, bool>)
        return CV::ParamType::kBool;
    else if constexpr (std::is_same_v<T, std::int32_t>)
        return CV::ParamType::kInt32;
    else if constexpr (std::is_same_v<T, float>)
        return CV::ParamType::kFloat;
    else if constexpr (std::is_same_v<T, double>)
        return CV::ParamType::kDouble;
    else
        return CV::ParamType::kPoint;
}

/// Empty unless the effect has a parameter of type T at that position.
template <class T>
InterfaceRef<CV::IKeyframeParam> FindParam(const CV::IComponent& inEffect, std::size_t inPosition)
{
    const auto params = inEffect.GetParams();
    // The bounds test must come first, since it keeps params[inPosition] from reading past the
    // end.
    if (inPosition >= params.size() || params[inPosition]->GetParamType() != ParamTypeOf<T>())
        return nullptr;
    return ZUL::Require<CV::IKeyframeParam>(params[inPosition]);
}

bool ActsOnPicture(const CV::IComponent& inEffect)
{
    return !inEffect.Operation12();
}

bool IsIntrinsic(const CV::IComponent& inEffect)
{
    return inEffect.Operation14();
}

} // namespace

void FilteredSequence::EnableMotionAndCrop(Switches inOn)
{
    CV::ActionList actions;
    // Bypass is the opposite of on: with motion true and crop false, Motion gets false and Crop
    // gets true.
    AddBypassActions(actions, RQ::kMatchnameMotion, !inOn.motion);
    AddBypassActions(actions, RQ::kMatchnameCrop, !inOn.crop);
    ExecuteUnlessEmpty(actions);
}

void FilteredSequence::EnableBlur(bool inOn)
{
    CV::ActionList actions;
    AddBypassActions(actions, RQ::kMatchnameGaussianBlur, !inOn);
    ExecuteUnlessEmpty(actions);
}

void FilteredSequence::SetMotionParams(const MotionValues& inValues)
{
    for (const auto& motion : FindEffects(RQ::kMatchnameMotion)) {
        // Motion must answer true to Operation14 and Crop false; the blur is not asked.
        if (!ActsOnPicture(*motion) || !IsIntrinsic(*motion))
            continue;
        SetParamKeyframe(*motion, kMotionPosition, inValues.position);
        // The switch goes off before the two scales, which then get the same value. An effect with
        // all four parameters takes five actions: two for this constant and one for each of the
        // three keyframes.
        SetConstantParam(*motion, kMotionUniformScale, false);
        SetParamKeyframe(*motion, kMotionScaleWidth, inValues.scale);
        SetParamKeyframe(*motion, kMotionScaleHeight, inValues.scale);
    }
}

void FilteredSequence::SetCropParams(const CropValues& inValues)
{
    for (const auto& crop : FindEffects(RQ::kMatchnameCrop)) {
        if (!ActsOnPicture(*crop) || IsIntrinsic(*crop))
            continue;
        SetConstantParam(*crop, kCropLeft, inValues.left);
        SetConstantParam(*crop, kCropTop, inValues.top);
        SetConstantParam(*crop, kCropRight, inValues.right);
        SetConstantParam(*crop, kCropBottom, inValues.bottom);
        SetConstantParam(*crop, kCropZoom, false);
    }
}

void FilteredSequence::SetBlurParams(const BlurSettings& inBlur)
{
    for (const auto& blur : FindEffects(RQ::kMatchnameGaussianBlur)) {
        if (!ActsOnPicture(*blur))
            continue;
        SetParamKeyframe(*blur, kBlurBlurriness, inBlur.blurriness);
        SetParamKeyframe(*blur, kBlurDimension, inBlur.dimension);
    }
}

FilteredSequence::EffectList FilteredSequence::FindEffects(std::string_view inMatchName) const
{
    EffectList found;
    for (const auto& item : mVideoItems) {
        const auto chain = ZUL::Require<CV::ITrackItemComponents>(item)->GetComponentChain();
        for (const auto& component : chain->GetComponents()) {
            // The reference is empty for a component that is not a video filter, and such a
            // component is skipped.
            const InterfaceRef<CV::IVideoFilterComponent> effect(component);
            if (effect && effect->GetVideoFilter()->GetMatchName() == inMatchName)
                found.push_back(effect);
        }
    }
    return found;
}

void FilteredSequence::AddBypassActions(CV::ActionList& ioActions, std::string_view inMatchName,
                                        bool inBypass) const
{
    for (const auto& effect : FindEffects(inMatchName))
        ioActions.push_back(effect->CreateSetBypassAction(inBypass));
}

// Defined in this source file, so a call from another one links only for types that are
// instantiated here.
template <class T>
void FilteredSequence::SetParamKeyframe(const CV::IComponent& inEffect, std::size_t inPosition, T inValue)
{
    if (const auto param = FindParam<T>(inEffect, inPosition))
        ExecuteAction(param->CreateSetKeyframeAction({kTime_Zero, inValue}));
}

template <class T>
void FilteredSequence::SetConstantParam(const CV::IComponent& inEffect, std::size_t inPosition, T inValue)
{
    if (const auto param = FindParam<T>(inEffect, inPosition))
        ExecuteAction(param->CreateSetTimeVaryingAction(false));
    // Time varying is switched off before this write, which still goes through a keyframe at
    // kTime_Zero.
    SetParamKeyframe(inEffect, inPosition, inValue);
}

} // namespace Ortiva
