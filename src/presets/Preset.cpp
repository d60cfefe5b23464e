#include "Preset.h"

namespace Ortiva {
namespace {

SV::ParamContainerRef CloneIfSet(const SV::ParamContainerRef& inParams)
{
    return inParams ? inParams->Clone() : nullptr;
}

} // namespace

std::u16string Preset::GetPresetNameKey() const
{
    return mValues.nameKey.empty() ? mID.AsString() : mValues.nameKey;
}

InterfaceRef<IPreset> Preset::Clone() const
{
    const auto clone = ZUL::MakeComponent<Preset>();
    clone->mValues = mValues;
    clone->mExportParams = CloneIfSet(mExportParams);
    clone->mFilterParams = CloneIfSet(mFilterParams);
    clone->mPostProcParams = CloneIfSet(mPostProcParams);
    return clone;
}

void Preset::SetWriteParamContainers(bool inWriteFilter, bool inWritePostProc)
{
    mValues.writeFilterParams = inWriteFilter;
    mValues.writePostProcParams = inWritePostProc;
}

} // namespace Ortiva
