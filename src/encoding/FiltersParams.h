#pragma once

#include "StandardFilters.h"

#include <host/foundation/WeakReference.h>
#include <host/media/ExporterParams.h>

namespace Ortiva {

/// A tab of parameters that stands for the settings of filters.
class IFiltersParams : public ZUL::ZULUnknown
{
public:
    static constexpr Guid kIID{"E680E947-9CA9-4419-847F-161BAA132EB5"};

    /// The tab; empty until one was built.
    virtual Result GetParamGroup(SV::ParamContainerRef& outTab) const = 0;

    /// Takes the values of a stored tab, corrected as OnParamChanged corrects them, and builds a new tab in
    /// place of the one handed out so far. An empty handle resets the tab but leaves the filters as they are.
    virtual Result ReadParamContainer(SV::ParamContainerRef inStoredTab) = 0;

    /// Passes on a value that was changed in the tab. Changing an amount switches its filter on. A value that
    /// the filter cannot take, such as a blurriness outside 0 to 50 or one that is not a number, is passed on
    /// and shown in the tab as the nearest one that it can, or 0.
    virtual void OnParamChanged(std::u16string_view inParamID) = 0;

    /// The parameters that the last change corrected in turn.
    virtual SV::ParamList GetChangedParams() const = 0;
};

/// The "Filters" tab, through which a user interface edits the blur and a preset stores it.
class FiltersParams final : public ZUL::Component<FiltersParams, IFiltersParams>
{
public:
    static constexpr Guid kIID{"13A6FD49-3150-4AEE-B4F5-188BEBD96377"};

    /// Changes go to inOwner, which is held weakly since it owns this object. Builds the tab.
    /// kResultFilterParamsWithoutOwner when no owner was ever given.
    Result SetStandardFilters(InterfaceRef<IStandardFilters> inOwner);

    Result GetParamGroup(SV::ParamContainerRef& outTab) const override;
    Result ReadParamContainer(SV::ParamContainerRef inStoredTab) override;
    void OnParamChanged(std::u16string_view inParamID) override;
    SV::ParamList GetChangedParams() const override { return mChangedParams; }

private:
    void ReadBlurSettings(const SV::IExporterParamContainer& inStoredTab);
    void ReadBlurGroup(const SV::IExporterParam& inGroup);

    /// Stores the value that the blur takes from inParam, and answers it; nothing for a parameter that is
    /// neither the blurriness nor the dimension.
    std::optional<SV::ParamValue> ReadBlurValue(const SV::IExporterParam& inParam);

    /// Where the value that is used differs from the tab's, the tab takes it and lists the parameter.
    void ShowInTab(const InterfaceRef<SV::IExporterParam>& ioParam, const SV::ParamValue& inUsed);
    void PushBlur(StandardFilters& ioOwner, bool inEnabled) const;

    void BuildFiltersTab();
    void BuildGaussianBlurParamGroup(SV::IExporterParamFactory& inFactory,
                                     const InterfaceRef<SV::IExporterParam>& inMultiGroup) const;

    BlurSettings mBlur;
    ZUL::WeakReference mOwner;
    SV::ParamContainerRef mTab;
    SV::ParamList mChangedParams;
};

} // namespace Ortiva
