/*
 * Turns the result and the settings of an ended job into text fields of one event record.
 * WriteJobReport returns before opening a record when the service or its reporter is missing;
 * otherwise the EventRecord constructor opens one and keeps the handle that each Set call passes
 * on. Settings that are absent turn into fixed words such as "Custom" or "NA".
 */
#include "JobReport.h"

#include "ReportNames.h"
#include "Text.h"

#include <ortiva/Results.h>

#include <host/foundation/ClassFactory.h>
#include <host/media/EventService.h>
#include <host/media/ParamIDs.h>

namespace Ortiva {
namespace {

constexpr int kFrameRateDecimals = 2;

/// An open record of the event service.
class EventRecord
{
public:
    explicit EventRecord(InterfaceRef<RQ::IEventService> inService)
        : mService(std::move(inService)),
          mHandle(mService->GetEventReporter()->BeginEvent("Data", "Encode", "EncodeJob"))
    {}

    void Set(std::string_view inKey, std::string_view inValue) const
    {
        mService->GetEventReporter()->SetEventField(mHandle, inKey, inValue);
    }

    void Set(std::string_view inKey, std::u16string_view inValue) const { Set(inKey, UTF16to8(inValue)); }

private:
    // Must stay declared before mHandle: members are initialized in this order, and the handle is
    // made through mService, after inService was moved from.
    InterfaceRef<RQ::IEventService> mService;
    RQ::EventHandle mHandle;
};

std::u16string PresetName(const IPreset& inPreset)
{
    const std::u16string name = inPreset.GetPresetName();
    return name.empty() ? u"Custom" : name;
}

std::u16string FrameSizeText(const SV::ParamContainerRef& inParams)
{
    // An empty container and a missing value both count as 0, and one side of 0 is enough for
    // "Audio Export". A width of 1920 and a height of 1080 give "1920x1080".
    const auto pixels = [&](std::u16string_view inID) {
        return inParams ? SV::GetParamValue<std::int32_t>(*inParams, inID).value_or(0) : 0;
    };
    const std::int32_t width = pixels(RQ::kParamVideoWidth);
    const std::int32_t height = pixels(RQ::kParamVideoHeight);
    if (width == 0 || height == 0)
        return u"Audio Export";
    return NumberToString(width) + u'x' + NumberToString(height);
}

/// The rate as the user saw it in its popup, or else as a number.
std::optional<std::u16string> FrameRateText(const SV::ParamContainerRef& inParams)
{
    const auto param = inParams ? inParams->FindParam(RQ::kParamVideoFPS, SV::Search::kRecursive) : nullptr;
    if (!param)
        return std::nullopt;
    for (std::size_t item = 0; item < param->GetItemCount(); ++item) {
        if (param->GetItemValue(item) == param->GetValue())
            return param->GetItemName(item);
    }
    // A value that is absent or not a 64-bit integer is taken as 0; a rate of zero yields nothing,
    // which the report shows as "NA".
    const auto rate = FrameRate::Create(SV::GetParamValue<std::int64_t>(*param).value_or(0));
    if (rate.IsZero())
        return std::nullopt;
    return NumberToString(rate.GetValue(), 0, kFrameRateDecimals);
}

void SetOutcome(const EventRecord& inRecord, Result inResult)
{
    if (Succeeded(inResult)) {
        // Cancelling is told apart from failing, so FailureType is written only for the other
        // unsuccessful results.
        inRecord.Set("Encoding", "Success");
    } else if (inResult == kResultCancelled) {
        inRecord.Set("Encoding", "Cancelled");
    } else {
        inRecord.Set("Encoding", "Failure");
        inRecord.Set("FailureType", GetFailureTypeName(inResult));
    }
}

} // namespace

void WriteJobReport(const JobReport& inReport)
{
    const auto service = ZUL::CreateInstance<RQ::IEventService>(RQ::kEventServiceClassID);
    if (!service || !service->GetEventReporter())
        return;

    const EventRecord record(service);
    record.Set("ClientName", inReport.clientName);
    record.Set("ExportModule", GetExportModuleName(*inReport.module));
    record.Set("PresetName", PresetName(*inReport.preset));
    record.Set("FrameSize", FrameSizeText(inReport.exporterParams));
    record.Set("FrameRate", FrameRateText(inReport.exporterParams).value_or(u"NA"));
    // A new ID for each record, not one taken from the job.
    record.Set("ID", Guid::CreateUnique().AsString());
    record.Set("OutputExtension", tzacore::filesupport::File(inReport.outputPath).GetExtension());
    record.Set("InputFileType", inReport.inputFileType);
    SetOutcome(record, inReport.result);
}

} // namespace Ortiva
