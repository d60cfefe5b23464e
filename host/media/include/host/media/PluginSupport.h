#pragma once

#include <host/foundation/FrameRate.h>
#include <host/foundation/MediaTypes.h>

#include <string>

/// What passes between the host and its plug-ins.
namespace RQ {

/// The texts behind kExporterSDKError, kExporterSDKWarning and kExporterSDKInfo: the last one of each kind
/// that any plug-in of the process left. Safe on any thread.
namespace SDKErrors {

std::u16string GetSDKErrorString();
std::u16string GetSDKWarningString();
std::u16string GetSDKInfoString();

void SetSDKErrorString(std::u16string inText);
void SetSDKWarningString(std::u16string inText);
void SetSDKInfoString(std::u16string inText);

} // namespace SDKErrors

/// The value of a field order parameter: 0 progressive, 1 upper first, 2 lower first.
/// A field type that is not known counts as progressive.
std::int32_t CVToSDKFieldType(tzamediatypes::FieldType inType);

/// A frame lasts sampleSize / scale seconds.
struct TDB_TimeRecord
{
    std::uint32_t scale = 0;
    std::int32_t sampleSize = 1;
};

/// In lowest terms: 30000 and 1001 for NTSC, 25 and 1 for PAL. A scale of 0 for a rate of zero.
TDB_TimeRecord ConvertFrameRateToTDB(tzamediatypes::FrameRate inRate);

} // namespace RQ
