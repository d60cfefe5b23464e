/*
 * Moves values between parameter trees by name, not by position. ForEachNamesake walks the target
 * tree, looks each name up in the whole of the other tree and leaves it to a visitor what to take
 * over. CopyParam takes only what fits the target's type and limits, while the visitor in
 * CorrectParamValues relies on the type check alone and collects what changed.
 */
#include "params/ParamValues.h"

#include "params/ParamContainer.h"

#include <host/foundation/Localizer.h>

namespace SV {
namespace {

ZUL::InterfaceRef<IMutableExporterParam> FindMutable(IExporterParamContainer& inContainer,
                                                     std::u16string_view inID)
{
    return ZUL::InterfaceRef<IMutableExporterParam>(inContainer.FindParam(inID, Search::kRecursive));
}

/// Calls inVisit with each entry of ioParams, at any depth, that has a namesake in inOthers.
template <class Visitor>
void ForEachNamesake(IExporterParamContainer& ioParams, const IExporterParamContainer& inOthers,
                     const Visitor& inVisit)
{
    for (const auto& param : ioParams.GetParams()) {
        if (const auto other = inOthers.FindParam(param->GetName(), Search::kRecursive))
            inVisit(ZUL::Require<IMutableExporterParam>(param), *other);
        // The children are visited even when the group itself has no namesake.
        if (const ParamContainerRef children = param->GetChildContainer())
            ForEachNamesake(*children, inOthers, inVisit);
    }
}

struct IsInRange
{
    bool operator()(std::monostate) const { return true; }

    template <class T>
    bool operator()(const T& inValue) const
    {
        // Both limits count as inside. std::get throws if a limit holds another type than the
        // value, so limits must have the parameter's own type.
        return std::get<T>(range.minimum) <= inValue && inValue <= std::get<T>(range.maximum);
    }

    bool operator()(const IntPoint& inPoint) const
    {
        const IntPoint minimum = std::get<IntPoint>(range.minimum);
        const IntPoint maximum = std::get<IntPoint>(range.maximum);
        // Each coordinate is tested by itself: with limits (0, 0) and (100, 50), the point (60,
        // 40) passes and (60, 51) does not.
        return minimum.x <= inPoint.x && inPoint.x <= maximum.x && minimum.y <= inPoint.y &&
               inPoint.y <= maximum.y;
    }

    const ParamRange& range;
};

// A range takes precedence over popup items. Without a range, the items 1, 2 and 4 refuse a 3, and
// an empty list allows every value.
bool Allows(const IExporterParam& inParam, const ParamValue& inValue)
{
    if (const auto range = inParam.GetValueRange())
        return std::visit(IsInRange{*range}, inValue);
    for (std::size_t index = 0; index < inParam.GetItemCount(); ++index) {
        if (inParam.GetItemValue(index) == inValue)
            return true;
    }
    return inParam.GetItemCount() == 0;
}

void CopyParam(const ZUL::InterfaceRef<IMutableExporterParam>& ioParam, const IExporterParam& inOther)
{
    // The types are compared first because Allows reads the limits as the type of the new value.
    // Value and switch are taken over together or not at all.
    if (ioParam->GetValueType() == inOther.GetValueType() && Allows(*ioParam, inOther.GetValue())) {
        ioParam->SetValue(inOther.GetValue());
        ioParam->SetDisabled(inOther.IsDisabled());
    }
}

} // namespace

bool SetParamValue(IExporterParamContainer& ioContainer, std::u16string_view inID, const ParamValue& inValue)
{
    const auto param = FindMutable(ioContainer, inID);
    // False for an unknown ID or a value of another type. Range and popup items are not tested.
    return param && param->SetValue(inValue);
}

bool SetGroupEnabled(IExporterParamContainer& ioContainer, std::u16string_view inID, bool inEnabled)
{
    const auto group = FindMutable(ioContainer, inID);
    if (group)
        group->SetDisabled(!inEnabled);
    return group != nullptr;
}

ZUL::InterfaceRef<IMutableExporterParam> AddParam(const ParamContainerRef& inParent, std::u16string_view inID,
                                                  std::string_view inNameKey, ParamValue inValue)
{
    auto param = ZUL::Require<ParamContainer>(inParent)->Add(inID, std::move(inValue));
    param->SetDisplayName(tzacore::config::Localizer::Get().GetString(inNameKey));
    return param;
}

ParamContainerRef MakeParamContainer()
{
    return ZUL::MakeComponent<ParamContainer>();
}

void CopyParamValues(const IExporterParamContainer& inValues, IExporterParamContainer& ioParams)
{
    ForEachNamesake(ioParams, inValues, CopyParam);
}

ParamList CorrectParamValues(const IExporterParamContainer& inCorrect, IExporterParamContainer& ioParams)
{
    ParamList corrected;
    ForEachNamesake(ioParams, inCorrect, [&](const auto& ioParam, const IExporterParam& inOther) {
        // An equal value is skipped so that it does not count as changed, and SetValue refuses
        // another type, which keeps that entry out of the list too.
        if (ioParam->GetValue() != inOther.GetValue() && ioParam->SetValue(inOther.GetValue()))
            corrected.push_back(ioParam);
    });
    return corrected;
}

} // namespace SV
