/*
 * Passes parameter access on to whichever part owns the parameter: the multi group ID selects the
 * post-processor or the filters, and any other ID goes to the exporter. Changes that can affect
 * the picture then refresh the previews. The rest answers questions about the resulting output,
 * such as its settings and its summary text, by asking the exporter with the current choice of
 * streams.
 */
#include "Encoder.h"

#include "Text.h"

#include <ortiva/Results.h>

#include <host/media/ParamIDs.h>

namespace Ortiva {
namespace {

bool IsPseudoParam(std::u16string_view inParamID)
{
    // These IDs announce a change made elsewhere and name no parameter of the exporter.
    // ParamChanged keeps them from it but still updates the output preview.
    return inParamID == kCropSettingsChanged || inParamID == kRenderSettingsChanged;
}

/// Empty for an output whose field order is not known.
std::u16string FieldOrderText(FieldType inSource, FieldType inOutput)
{
    switch (inOutput) {
    case FieldType::kProgressive:
        // Only the wording depends on the source: progressive output from an interlaced source
        // reads "De-interlaced", from any other source "Progressive".
        return Localize(tzamediatypes::IsInterlaced(inSource) ? "$$$/KOV/SettingsUI/Deinterlace=De-interlaced"
                                                              : "$$$/KOV/SettingsUI/Progressive=Progressive");
    case FieldType::kUpperFirst:
        return Localize("$$$/KOV/SettingsUI/Upper=Upper");
    case FieldType::kLowerFirst:
        return Localize("$$$/KOV/SettingsUI/Lower=Lower");
    default:
        return {};
    }
}

} // namespace

Result Encoder::GetExportParamContainer(SV::ParamContainerRef& outContainer)
{
    outContainer = mExporter->GetParamContainer();
    return kResultOK;
}

Result Encoder::GetPostProcParamContainer(SV::ParamContainerRef& outContainer)
{
    outContainer = mPostProcessor->GetParamContainer();
    return kResultOK;
}

Result Encoder::GetFilterParamContainer(SV::ParamContainerRef& outContainer)
{
    return mFiltersParams->GetParamGroup(outContainer);
}

Result Encoder::SetExportParamContainer(SV::ParamContainerRef inContainer)
{
    mExporter->SetParamContainer(inContainer);
    // Repeated after the exchange, so that the current choice of streams is applied to the new
    // parameters too.
    mExporter->SetExportVideoAudio(mStreams);
    return kResultOK;
}

void Encoder::ParamChanged(std::u16string_view inMultiGroupID, std::u16string_view inParamID,
                           bool& outChanged)
{
    // Returns before the preview update below, so a change to the post-processing leaves the
    // preview alone.
    if (inMultiGroupID == Kelloway::kMultiGroup) {
        mPostProcessor->OnParamChanged(inParamID);
        outChanged = !mPostProcessor->GetChangedParams().empty();
        return;
    }
    if (inMultiGroupID == kFiltersMultiGroup) {
        mFiltersParams->OnParamChanged(inParamID);
        outChanged = !mFiltersParams->GetChangedParams().empty();
    } else {
        // A pseudo parameter ends the expression early, so outChanged becomes false without the
        // exporter being asked.
        outChanged =
            !IsPseudoParam(inParamID) && mExporter->OnParamChanged(mStreams, inMultiGroupID, inParamID);
    }
    // The output preview is built from the source, so there is nothing to update without one.
    if (mSource)
        UpdateOutputPreview();
}

Result Encoder::NotifyButton(std::u16string_view inMultiGroupID, std::u16string_view inParamID)
{
    if (inMultiGroupID == Kelloway::kMultiGroup)
        return mPostProcessor->OnButton(inParamID);
    const Result result = mExporter->OnButton(mStreams, inMultiGroupID, inParamID);
    // Runs whatever the result, and renews the source preview as well as the output's.
    RebuildPreviews();
    return result;
}

SV::ParamList Encoder::GetChangedParams(std::u16string_view inMultiGroupID) const
{
    if (inMultiGroupID == Kelloway::kMultiGroup)
        return mPostProcessor->GetChangedParams();
    if (inMultiGroupID == kFiltersMultiGroup)
        return mFiltersParams->GetChangedParams();
    return mExporter->GetChangedParams();
}

Result Encoder::SetMultiGroupIndex(std::uint32_t inIndex)
{
    mMultiGroupIndex = inIndex;
    // The index is kept even without an exporter; the output format is later queried with it.
    if (mExporter)
        mExporter->SelectMultiGroup(inIndex);
    RebuildPreviews();
    return kResultOK;
}

/// A refusal would take the place of the export's result, which the completion may not have read yet.
bool Encoder::ValidateOutputSettings()
{
    // The job counts as in flight until its completion has been delivered, so false can also mean
    // that the exporter was not asked.
    return !mJobInFlight && mExporter->ValidateOutputSettings();
}

Result Encoder::QueryOutputSettings(std::uint32_t inMultiGroupIndex, RQ::OutputSettings& ioSettings) const
{
    return mExporter->QueryOutputSettings(mStreams, inMultiGroupIndex, ioSettings);
}

std::optional<RQ::OutputSettings> Encoder::FirstOutputSettings() const
{
    RQ::OutputSettings settings;
    // Always the first multi group, whatever mMultiGroupIndex has selected.
    return Succeeded(QueryOutputSettings(/*inMultiGroupIndex=*/0, settings)) ? std::optional(settings)
                                                                             : std::nullopt;
}

Result Encoder::GetExportSummary(std::u16string& outVideo, std::u16string& outAudio,
                                 std::u16string& outBitrate) const
{
    // Without an exporter all three texts come out empty, and the test for an empty video text
    // then keeps mModule from being used.
    RQ::ExportSummary summary = mExporter ? mExporter->GenerateSummary(mStreams) : RQ::ExportSummary();
    if (!summary.video.empty() && mStreams.video && mModule->GetClassID() == RQ::kExporterClassKOV)
        AppendFieldOrder(summary.video);
    outVideo = std::move(summary.video);
    outAudio = std::move(summary.audio);
    outBitrate = std::move(summary.bitrate);
    return kResultOK;
}

void Encoder::AppendFieldOrder(std::u16string& ioSummary) const
{
    const auto output = FirstOutputSettings();
    if (!output)
        return;
    // An unknown field order adds nothing, not even the comma. With a video text of "1920x1080"
    // and an upper-first output, the result is "1920x1080, Upper".
    if (const std::u16string text = FieldOrderText(mSource->GetFieldType(), output->fieldType); !text.empty())
        ioSummary += u", " + text;
}

bool Encoder::IsStillSequence() const
{
    const SV::ParamContainerRef params = mExporter->GetParamContainer();
    // A missing container and a missing parameter both count as no still sequence.
    return params && SV::GetParamValue<bool>(*params, RQ::kParamStillSequence).value_or(false);
}

} // namespace Ortiva
