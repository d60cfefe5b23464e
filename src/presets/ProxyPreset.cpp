#include <ortiva/ProxyPreset.h>

#include "TimeStamps.h"

#include <ortiva/FileBasedPresetHandler.h>

namespace Ortiva {

ProxyPreset::ProxyPreset(std::u16string inName, const Guid& inUniqueID, std::uint32_t inExporterClassID,
                         std::uint32_t inExporterFileType, InterfaceRef<IPreset> inPreset,
                         std::u16string inFilePath, TimeStamp inTimeStamp)
    : mName(std::move(inName)), mUniqueID(inUniqueID), mPreset(std::move(inPreset)),
      mExporterClassID(inExporterClassID), mExporterFileType(inExporterFileType),
      mFilePath(std::move(inFilePath)), mTimeStamp(inTimeStamp)
{}

ProxyPreset::ProxyPreset(const InterfaceRef<IPreset>& inPreset, const tzacore::filesupport::File& inFile)
    : ProxyPreset(inPreset->GetPresetName(), inPreset->GetPresetID(), inPreset->GetExporterClassID(),
                  inPreset->GetExporterFileType(), inPreset, /*inFilePath=*/{}, kNoTimeStamp)
{
    if (inFile.Exists()) {
        mFilePath = inFile.FullPath();
        mTimeStamp = GetTimeStamp(inFile);
    }
}

InterfaceRef<IPreset> ProxyPreset::GetPreset()
{
    if (!mPreset)
        mPreset = FileBasedPresetHandler::ReadPresetFromFile(mFilePath);
    return mPreset;
}

} // namespace Ortiva
