/*
 * Saves the footage overrides under named keys and loads them again. Read and Write share the same
 * nine keys and the same encodings, so a change to one needs the matching change in the other.
 */
#include <ortiva/FootageOverrideSettings.h>

#include <ortiva/ClassIDs.h>

namespace Ortiva {

void FootageOverrideSettings::Read(std::uint32_t, const CV::DataReader& inReader)
{
    inReader.ReadValue("OverrideFrameRate", mOverrideFrameRate);
    // The rate is kept as a whole number of ticks per frame, so a rate such as 29.97 needs no
    // decimal rounding. If the key cannot be read, the member keeps its value.
    if (std::int64_t ticksPerFrame = 0; inReader.ReadValue("OverriddenFrameRate", ticksPerFrame))
        mOverriddenFrameRate = FrameRate::Create(ticksPerFrame);
    inReader.ReadValue("OverridePAR", mOverridePAR);
    inReader.ReadPAR("OverriddenPAR", mOverriddenPAR);
    inReader.ReadValue("OverrideFieldType", mOverrideFieldType);
    if (std::uint32_t fieldType = 0; inReader.ReadValue("OverriddenFieldType", fieldType))
        mOverriddenFieldType = static_cast<FieldType>(fieldType);
    inReader.ReadValue("IgnoreAlpha", mIgnoreAlpha);
    inReader.ReadValue("InvertAlpha", mInvertAlpha);
    inReader.ReadValue("RemovePulldown", mRemovePulldown);
}

void FootageOverrideSettings::Write(CV::DataWriter& ioWriter) const
{
    // Amounts are written even while their switch is off, so a disabled override keeps its amount.
    ioWriter.WriteValue("OverrideFrameRate", mOverrideFrameRate);
    ioWriter.WriteValue("OverriddenFrameRate", mOverriddenFrameRate.GetTicksPerFrame());
    ioWriter.WriteValue("OverridePAR", mOverridePAR);
    ioWriter.WritePAR("OverriddenPAR", mOverriddenPAR);
    ioWriter.WriteValue("OverrideFieldType", mOverrideFieldType);
    // The enumerator's number is what is stored: renumbering FieldType would change the meaning of
    // saved settings.
    ioWriter.WriteValue("OverriddenFieldType", static_cast<std::uint32_t>(mOverriddenFieldType));
    ioWriter.WriteValue("IgnoreAlpha", mIgnoreAlpha);
    ioWriter.WriteValue("InvertAlpha", mInvertAlpha);
    ioWriter.WriteValue("RemovePulldown", mRemovePulldown);
}

std::uint32_t FootageOverrideSettings::GetVersion() const
{
    return 1;
}

Guid FootageOverrideSettings::GetClassID() const
{
    return kFootageOverrideSettingsClassID;
}

std::string FootageOverrideSettings::GetTypeName() const
{
    return "FootageOverrideSettings";
}

} // namespace Ortiva
