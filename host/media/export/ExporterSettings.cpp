/*
 * Prepares an export: it stores the range and options, keeps the parameters usable and describes
 * the output they lead to. Parameters from the caller or from a profile pass through
 * SetParamContainer, which lays them over the module's defaults. GetOutputFormat then reads them
 * into the settings that the description, the summary and the export start from.
 */
#include "export/Exporter.h"

#include "export/DefaultParams.h"
#include "export/NativeProfile.h"
#include "export/OutputFormat.h"
#include "params/ParamValues.h"

#include <host/media/ParamIDs.h>

namespace RQ {

using tzamediatypes::TickTime;
using ZUL::kResultInvalidArgument;
using ZUL::kResultOK;
using ZUL::Result;

namespace {

/// Every module writes one output, and so has one multigroup.
constexpr std::uint32_t kMultiGroupCount = 1;

} // namespace

void Exporter::Setup(std::u16string_view inPath, TickTime inStart, TickTime inEnd,
                     const ZUL::InterfaceRef<CV::IProjectSettings>&)
{
    // Nothing is checked here; a bad range comes to light when an order is made.
    mPath = inPath;
    mStart = inStart;
    mEnd = inEnd;
}

void Exporter::SetStartTimecode(TickTime inStart, tzamediatypes::FrameRate, bool inDropFrame)
{
    // A timecode track counts the output's frames, so the source's rate plays no role.
    mTimecode = {inStart, inDropFrame};
}

Result Exporter::SetExportVideoAudio(ExportStreams inStreams)
{
    // Any choice is taken here; having no stream to export is refused later, with the other
    // settings.
    mStreams = inStreams;
    return kResultOK;
}

SV::ParamContainerRef Exporter::GetDefaultParamContainer() const
{
    return MakeDefaultParams(mModule, mSource);
}

SV::ParamContainerRef Exporter::MakeValidParams(const SV::IExporterParamContainer& inValues) const
{
    // Start from the defaults, so that a value which is absent or cannot be used still has one
    // that fits.
    SV::ParamContainerRef params = GetDefaultParamContainer();
    SV::CopyParamValues(inValues, *params);
    return params;
}

SV::ParamContainerRef Exporter::MakeEncodableParams(const SV::IExporterParamContainer& inValues) const
{
    const SV::ParamContainerRef params = MakeValidParams(inValues);
    const Codec::ExportSettings format = ReadOutputFormat(mModule, mSource, *params, {}, mPath);
    // A stream that is not written has no format to round to, so its values stay as they are.
    if (format.video) {
        SV::SetParamValue(*params, kParamVideoWidth, format.video->frame.width);
        SV::SetParamValue(*params, kParamVideoHeight, format.video->frame.height);
    }
    if (format.audio)
        SV::SetParamValue(*params, kParamAudioSampleRate, format.audio->sampleRate);
    return params;
}

void Exporter::SetParamContainer(const SV::ParamContainerRef& inValues)
{
    if (!inValues)
        return;
    // A new container, because a preset may hold the one that was handed out before.
    const SV::ParamContainerRef params = MakeValidParams(*inValues);
    // The list was about the values that are replaced here.
    mChangedParams.clear();
    const std::lock_guard lock(mLock);
    mParams = params;
}

SV::ParamContainerRef Exporter::GetParamContainer() const
{
    const std::lock_guard lock(mLock);
    return mParams;
}

bool Exporter::OnParamChanged(ExportStreams, std::u16string_view, std::u16string_view)
{
    const SV::ParamContainerRef params = GetParamContainer();
    // The corrections go into the container in use, so its holder sees them without a new
    // SetParamContainer.
    mChangedParams = SV::CorrectParamValues(*MakeEncodableParams(*params), *params);
    return !mChangedParams.empty();
}

Result Exporter::OnButton(ExportStreams, std::u16string_view, std::u16string_view)
{
    return ZUL::kResultNotSupported;
}

Result Exporter::SelectMultiGroup(std::uint32_t inIndex)
{
    // Only index 0 passes, and there is nothing to switch.
    return inIndex < kMultiGroupCount ? kResultOK : kResultInvalidArgument;
}

Result Exporter::LoadParamsFromFile(std::u16string_view inPath, ExportStreams& outStreams)
{
    // Read into a container of its own, so that a failed read leaves the current parameters alone.
    // The streams go to the caller only, and mStreams changes when it passes them to
    // SetExportVideoAudio.
    const SV::ParamContainerRef values = GetDefaultParamContainer();
    const Result result = ReadNativeProfile(inPath, *values, outStreams);
    if (ZUL::Succeeded(result))
        SetParamContainer(values);
    return result;
}

Result Exporter::GetNativeProfileExtension(std::uint32_t inIndex, std::u16string& outExtension) const
{
    if (inIndex >= CountNativeProfileExtensions())
        return kResultInvalidArgument;
    outExtension = kNativeProfileExtension;
    return kResultOK;
}

Codec::ExportSettings Exporter::GetOutputFormat(const SourceTraits& inSource, ExportStreams inStreams) const
{
    // Whoever holds the parameters can put anything into them.
    return ReadOutputFormat(mModule, inSource, *MakeValidParams(*GetParamContainer()), inStreams, mPath);
}

Result Exporter::QueryOutputSettings(ExportStreams inStreams, std::uint32_t inMultiGroupIndex,
                                     OutputSettings& ioSettings) const
{
    if (inMultiGroupIndex >= kMultiGroupCount)
        return kResultInvalidArgument;
    // Uses the traits from construction, while MakeOrder reads the source afresh, so the two can
    // differ once the tracks have changed.
    DescribeOutputFormat(mModule.kind, GetOutputFormat(mSource, inStreams), ioSettings);
    return kResultOK;
}

ExportSummary Exporter::GenerateSummary(ExportStreams inStreams) const
{
    return SummarizeOutputFormat(mModule.kind, GetOutputFormat(mSource, inStreams));
}

std::u16string Exporter::Operation30() const
{
    // Follows the shown path, so it does not depend on Setup.
    return std::u16string(mModule.TypeForPath(mShownPath).extension);
}

} // namespace RQ
