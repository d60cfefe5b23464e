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
    clone->mFilePath = GetPresetFilePath();
    return clone;
}

void Preset::SetPresetFilePath(const std::u16string& inPath)
{
    const std::lock_guard lock(mFilePathLock);
    mFilePath = inPath;
}

std::u16string Preset::GetPresetFilePath() const
{
    const std::lock_guard lock(mFilePathLock);
    return mFilePath;
}

void Preset::SetWriteParamContainers(bool inWriteFilter, bool inWritePostProc)
{
    mValues.writeFilterParams = inWriteFilter;
    mValues.writePostProcParams = inWritePostProc;
}

} // namespace Ortiva
