/*
 * Answers for a parameter's type and value, and makes the actions that change them. Both come from
 * one set of values, in which the constant's variant alternative stands for the type.
 */
#include "effects/ComponentParam.h"

namespace CV {

ParamType ComponentParam::GetParamType() const
{
    // In the order of ComponentValue's alternatives.
    constexpr ParamType kTypes[] = {ParamType::kInt32, ParamType::kFloat, ParamType::kDouble,
                                    ParamType::kBool, ParamType::kPoint};
    static_assert(std::size(kTypes) == std::variant_size_v<ComponentValue>);
    return kTypes[mValues->constant.index()];
}

ComponentValue ComponentParam::GetValue(TickTime inTime) const
{
    // Finds the first keyframe after inTime, so the one before it is in effect. With keyframes at
    // 10 and 20, times 10 and 15 give the first one's value, and time 5 gives the constant.
    const auto next = mValues->keyframes.upper_bound(inTime);
    return IsTimeVarying() && next != mValues->keyframes.begin() ? std::prev(next)->second
                                                                 : mValues->constant;
}

InterfaceRef<IAction> ComponentParam::CreateSetTimeVaryingAction(bool inTimeVarying)
{
    return mValues.CreateSetAction(&Values::isTimeVarying, inTimeVarying);
}

InterfaceRef<IAction> ComponentParam::CreateSetKeyframeAction(const SV::Keyframe<ComponentValue>& inKeyframe)
{
    // Whether to set the constant or a keyframe is decided when the plan is made, so a change of
    // IsTimeVarying before then counts.
    return MakePlannedAction([self = GetSelfRef(), inKeyframe] { return self->PlanKeyframe(inKeyframe); });
}

Plan ComponentParam::PlanKeyframe(const SV::Keyframe<ComponentValue>& inKeyframe)
{
    // Keeps the constant's alternative the same for good, on which GetParamType relies.
    if (inKeyframe.value.index() != mValues->constant.index())
        return std::nullopt;
    if (!IsTimeVarying())
        return ActionList{mValues.CreateSetAction(&Values::constant, inKeyframe.value)};

    // Edits a copy, since the change itself belongs to the returned action. A keyframe at the same
    // time is replaced.
    auto keyframes = mValues->keyframes;
    keyframes.insert_or_assign(inKeyframe.time, inKeyframe.value);
    return ActionList{mValues.CreateSetAction(&Values::keyframes, std::move(keyframes))};
}

} // namespace CV
