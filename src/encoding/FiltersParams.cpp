/*
 * Keeps the blur settings in mBlur and mirrors them in a parameter tab; changes reach the filters
 * through the owner given to SetStandardFilters. A changed value runs through ReadBlurValue, which
 * corrects and stores it, then ShowInTab, which writes a correction back, and PushBlur, which
 * hands the settings to the owner. ReadParamContainer reads a stored tab through the same
 * ReadBlurValue and then builds a new tab from mBlur.
 */
#include "FiltersParams.h"

#include "Text.h"

#include <ortiva/FilterParamIDs.h>
#include <ortiva/Results.h>

#include <host/foundation/ClassFactory.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace Ortiva {
namespace {

// Serves both as the end of the range in the tab and as the limit in UsableBlurriness, so the two
// cannot drift apart.
constexpr double kMostBlurriness = 50.0;

/// In the order of their values.
constexpr std::array<std::string_view, 3> kDimensionNames = {
    "$$$/KOV/Ortiva/FiltersParams/HorizontalandVertical=Horizontal and Vertical",
    "$$$/KOV/Ortiva/FiltersParams/Horizontal=Horizontal",
    "$$$/KOV/Ortiva/FiltersParams/Vertical=Vertical",
};

void FillBlurriness(SV::IMutableExporterParam& ioParam, double inValue)
{
    ioParam.SetDisplayName(Localize("$$$/KOV/Ortiva/FiltersParams/Blurriness=Blurriness"));
    ioParam.SetDescription(
        Localize("$$$/KOV/Ortiva/FiltersParams/BlurrinessDesc=Specify the amount of blurriness."));
    ioParam.SetName(kParamBlurriness);
    ioParam.SetValue(inValue);
    ioParam.SetValueRange(0.0, kMostBlurriness);
}

void FillDimension(SV::IMutableExporterParam& ioParam, std::int32_t inValue)
{
    ioParam.SetDisplayName(Localize("$$$/KOV/Ortiva/FiltersParams/BlurDimension=Blur Dimension"));
    ioParam.SetDescription(
        Localize("$$$/KOV/Ortiva/FiltersParams/BlurDimensionDesc=Specify the blur dimension."));
    ioParam.SetName(kParamBlurDimension);
    ioParam.SetValue(inValue);
    // An item's value is its index in kDimensionNames, so Vertical gets 2; moving a name would
    // change what a stored value means.
    for (std::int32_t value = 0; const std::string_view name : kDimensionNames)
        ioParam.AddPopupItem(value++, Localize(name));
}

/// The nearest amount that the blur takes. Past the most, a picture turns flat; what is not a number blurs
/// nothing, as no amount does.
double UsableBlurriness(double inAmount)
{
    // The test for NaN is needed because std::clamp would return it unchanged. Amounts of 72.5 and
    // -3 become 50 and 0.
    return std::isnan(inAmount) ? 0.0 : std::clamp(inAmount, 0.0, kMostBlurriness);
}

std::int32_t UsableDimension(std::int32_t inDimension)
{
    // With three names the range is 0 to 2, so 7 becomes 2 and -1 becomes 0. The explicit type
    // lets the size_t bound convert to the type of the others.
    return std::clamp<std::int32_t>(inDimension, 0, kDimensionNames.size() - 1);
}

SV::ParamList ChildrenOf(const SV::IExporterParam& inGroup)
{
    const auto children = inGroup.GetChildContainer();
    // A parameter without a child container yields an empty list, so callers can loop without a
    // check.
    return children ? children->GetParams() : SV::ParamList();
}

} // namespace

Result FiltersParams::SetStandardFilters(InterfaceRef<IStandardFilters> inOwner)
{
    // An empty inOwner leaves the owner of an earlier call in place, and the tab is then rebuilt.
    if (inOwner)
        mOwner = ZUL::Require<ZUL::IWeakReferenceCapable>(inOwner)->GetWeakReference();
    if (!mOwner)
        return kResultFilterParamsWithoutOwner;
    BuildFiltersTab();
    return kResultOK;
}

Result FiltersParams::GetParamGroup(SV::ParamContainerRef& outTab) const
{
    outTab = mTab;
    return kResultOK;
}

Result FiltersParams::ReadParamContainer(SV::ParamContainerRef inStoredTab)
{
    if (inStoredTab)
        ReadBlurSettings(*inStoredTab);
    else
        mBlur = {};
    // Comes last because the new tab takes its values from mBlur.
    BuildFiltersTab();
    return kResultOK;
}

void FiltersParams::OnParamChanged(std::u16string_view inParamID)
{
    // Cleared before the early return, so that an unknown ID or a lost owner leaves no corrections
    // from the previous change.
    mChangedParams.clear();
    // The search is recursive because the values sit inside the blur group, which is itself inside
    // the multigroup.
    const auto param = mTab ? mTab->FindParam(inParamID, SV::Search::kRecursive) : nullptr;
    const auto owner = mOwner.Lock<StandardFilters>();
    if (!param || !owner)
        return;

    if (inParamID == kBlurGroup) {
        mBlur.enabled = !param->IsDisabled();
        PushBlur(*owner, mBlur.enabled);
    } else if (const auto used = ReadBlurValue(*param)) {
        ShowInTab(param, *used);
        PushBlur(*owner, true);
    }
}

void FiltersParams::ReadBlurSettings(const SV::IExporterParamContainer& inStoredTab)
{
    const SV::ParamList multiGroups = inStoredTab.GetMultiGroups();
    // mBlur keeps its values when the stored tab has no multigroup, or no blur group in the first
    // one.
    if (multiGroups.empty())
        return;
    for (const auto& group : ChildrenOf(*multiGroups.front())) {
        if (group->GetName() == kBlurGroup)
            ReadBlurGroup(*group);
    }
}

void FiltersParams::ReadBlurGroup(const SV::IExporterParam& inGroup)
{
    mBlur.enabled = !inGroup.IsDisabled();
    for (const auto& param : ChildrenOf(inGroup)) {
        ReadBlurValue(*param);
        PushBlur(*mOwner.Lock<StandardFilters>(), mBlur.enabled);
    }
}

std::optional<SV::ParamValue> FiltersParams::ReadBlurValue(const SV::IExporterParam& inParam)
{
    const std::u16string id = inParam.GetName();
    if (id == kParamBlurriness) {
        // A value that cannot be read as a double leaves the stored blurriness in place.
        mBlur.blurriness = UsableBlurriness(SV::GetParamValue<double>(inParam).value_or(mBlur.blurriness));
        return mBlur.blurriness;
    }
    if (id == kParamBlurDimension) {
        mBlur.dimension = UsableDimension(SV::GetParamValue<std::int32_t>(inParam).value_or(mBlur.dimension));
        return mBlur.dimension;
    }
    return std::nullopt;
}

void FiltersParams::ShowInTab(const InterfaceRef<SV::IExporterParam>& ioParam, const SV::ParamValue& inUsed)
{
    // For an entered 72.5, inUsed is 50, so the tab is set to 50 and the parameter is listed; an
    // entered 12 equals inUsed and is left alone.
    if (ioParam->GetValue() != inUsed && ZUL::Require<SV::IMutableExporterParam>(ioParam)->SetValue(inUsed))
        mChangedParams.push_back(ioParam);
}

void FiltersParams::PushBlur(StandardFilters& ioOwner, bool inEnabled) const
{
    ioOwner.SetBlur({inEnabled, mBlur.blurriness, mBlur.dimension});
}

void FiltersParams::BuildFiltersTab()
{
    const auto tab =
        ZUL::RequireInstance<SV::IExporterParamContainerFactory>(SV::kExporterParamContainerFactoryClassID)
            ->CreateParamContainer();
    const auto factory = ZUL::RequireInstance<SV::IExporterParamFactory>(SV::kExporterParamFactoryClassID);
    const auto multiGroup = factory->CreateMultiGroup(tab, kFiltersMultiGroup);
    multiGroup->SetDisplayName(Localize("$$$/KOV/Ortiva/FiltersParams/FiltersTab=Filters"));
    BuildGaussianBlurParamGroup(*factory, multiGroup);
    // Stored once the tab is complete, so that an exception on the way leaves the former one in
    // mTab.
    mTab = tab;
    // The list refers to parameters of the former tab.
    mChangedParams.clear();
}

void FiltersParams::BuildGaussianBlurParamGroup(SV::IExporterParamFactory& inFactory,
                                                const InterfaceRef<SV::IExporterParam>& inMultiGroup) const
{
    const auto group = inFactory.CreateParamGroup(inMultiGroup, kBlurGroup);
    group->SetDisplayName(Localize("$$$/KOV/Ortiva/FiltersParams/GaussianBlurFilterName=Gaussian Blur"));
    group->SetDisabled(!mBlur.enabled);
    FillBlurriness(*inFactory.CreateParam(SV::ParamType::kDouble, group), mBlur.blurriness);
    FillDimension(*inFactory.CreateParam(SV::ParamType::kInt32, group), mBlur.dimension);
}

} // namespace Ortiva
