/*
 * Builds an encoder, connects it to a module and an exporter, and undoes this at the end. The
 * constructor subscribes to the post-processor; initialization then takes the module, which
 * decides the streams, and after it the exporter, on whose station the encoder listens. An encoder
 * for a sequence also gets its source, filter parameters, exporter defaults and previews. The
 * remaining operations hand out the encoder's parts or pass a call on to the module, the exporter
 * or the job report.
 */
#include "Encoder.h"

#include "CuePointEditor.h"
#include "EncoderPreview.h"
#include "JobReport.h"
#include "Trace.h"

#include <ortiva/EncoderFactory.h>
#include <ortiva/Results.h>

#include <host/foundation/ClassFactory.h>
#include <host/foundation/PathUtils.h>
#include <host/project/ProjectSettings.h>

namespace Ortiva {
namespace {

// The source serves only to reach the processor; its handle is let go on return and the
// processor's alone is kept.
InterfaceRef<Kelloway::IPostProcessor> CreatePostProcessor()
{
    const auto source =
        ZUL::RequireInstance<Kelloway::IPostProcessorSource>(Kelloway::kPostProcessorSourceClassID);
    return ZUL::Require<Kelloway::IPostProcessor>(source->GetPostProcessor());
}

std::u16string PlaceholderOutputPath(const RQ::IExporterModule& inModule)
{
    // A module whose extension is "mp4" gives "OutputFile.mp4" in the temporary directory, so
    // encoders with the same extension share this path.
    return ZUL::PathUtils::GetTempDirectory() + u"OutputFile." + inModule.GetFileExtension();
}

} // namespace

Encoder::Encoder()
    : mPostProcessor(CreatePostProcessor()), mCuePointEditor(ZUL::MakeComponent<CuePointEditor>()),
      mSourcePreview(ZUL::MakeComponent<EncoderPreview>()),
      mOutputPreview(ZUL::MakeComponent<EncoderPreview>())
{
    mPostProcessor->AddListener(this);
    Trace("Encoder created.");
}

Encoder::~Encoder()
{
    // Both subscriptions hold a bare pointer to this object, so they must be gone before its
    // members are destroyed.
    mPostProcessor->RemoveListener(this);
    StopListeningToExporter();
    // A preview that the application still holds would keep the export going, with nobody to finish it.
    if (mJobInFlight)
        mExporter->AbortExport();
    // The member holds just the station's ID; destroying that string would leave the station
    // registered.
    ZUL::StationRegistry::DisposeStation(mStation);
    Trace("Encoder destroyed.");
}

void Encoder::SetVideoPreviewCompileSettings(InterfaceRef<CV::IVideoPreviewCompileSettings> inSettings)
{
    mPreviewCompileSettings = std::move(inSettings);
}

Result Encoder::InitializeWithExporter(InterfaceRef<RQ::IExporter> inExporter,
                                       InterfaceRef<RQ::IExporterModule> inModule,
                                       std::uint32_t inCreationFlags)
{
    AdoptModule(std::move(inModule), inCreationFlags);
    AdoptExporter(std::move(inExporter));
    return kResultOK;
}

// The answer is the cue point editor's, and the set-up goes on whatever it is. An empty output
// path needs a module, which names the placeholder's extension.
Result Encoder::InitializeForSequence(InterfaceRef<CV::ISequence> inSequence,
                                      InterfaceRef<RQ::IExporterModule> inModule,
                                      InterfaceRef<RQ::IExporter> inExporter,
                                      const std::u16string& inOutputPath, std::uint32_t inCreationFlags)
{
    mFiltersParams = ZUL::MakeComponent<FiltersParams>();
    mFiltersParams->SetStandardFilters(GetSelfRef());
    mSource = std::move(inSequence);
    const Result result = mCuePointEditor->SetSequence(mSource);

    InitializeWithExporter(std::move(inExporter), std::move(inModule), inCreationFlags);
    // Needs the module and the exporter that the call above has stored.
    SetUpExporterWithDefaults(inOutputPath.empty() ? PlaceholderOutputPath(*mModule) : inOutputPath);

    mSourcePreview->SetSequence(mSource, mExporter);
    UpdateOutputPreview();
    return result;
}

void Encoder::AdoptModule(InterfaceRef<RQ::IExporterModule> inModule, std::uint32_t inCreationFlags)
{
    mWantsOutputPreview = (inCreationFlags & kEncoderWithoutOutputPreview) == 0;
    mModule = std::move(inModule);
    // Comes after the module is stored, because both questions are put to mModule.
    mStreams = {.video = CanExportVideo(), .audio = CanExportAudio()};
}

void Encoder::AdoptExporter(InterfaceRef<RQ::IExporter> inExporter)
{
    // Read before the handle is moved from below, which would leave nothing to ask.
    const ZUL::ImmutableString station = inExporter->GetStationID();
    // Must run while mExporter is still the previous exporter; afterwards its station could no
    // longer be found.
    StopListeningToExporter();
    mExporter = std::move(inExporter);
    ZUL::StationUtils::AddListener(station, this);
}

void Encoder::StopListeningToExporter()
{
    if (mExporter)
        ZUL::StationUtils::RemoveListener(mExporter->GetStationID(), this);
}

void Encoder::SetUpExporterWithDefaults(const std::u16string& inOutputPath)
{
    // The range starts and ends at zero here; a start works out the real one.
    mExporter->Setup(inOutputPath, kTime_Zero, kTime_Zero, /*inProjectSettings=*/nullptr);
    mExporter->SetParamContainer(mExporter->GetDefaultParamContainer());
    SetExporterOutputPath(inOutputPath);
    mExporter->SetExportVideoAudio(mStreams);
}

Result Encoder::GetCuePointEditor(InterfaceRef<ICuePointEditor>& outEditor) const
{
    outEditor = mCuePointEditor;
    return kResultOK;
}

Result Encoder::GetStandardFilters(InterfaceRef<IStandardFilters>& outFilters)
{
    outFilters = GetSelfRef();
    return kResultOK;
}

bool Encoder::InvokeModuleOperation14(std::u16string_view inExtension) const
{
    return mModule->Operation14(inExtension);
}

std::u16string Encoder::InvokeExporterOperation30() const
{
    return mExporter->Operation30();
}

void Encoder::GetExporterObject33(InterfaceRef<RQ::IExporterModule>& outModule) const
{
    outModule = mExporter->Operation33();
}

void Encoder::ReportEncodeJob(std::u16string_view inClientName, std::u16string_view inInputFileType)
{
    // The parameters are those the exporter has at this moment, while the path and the result are
    // the ones kept from the job.
    WriteJobReport({.clientName = inClientName,
                    .module = mModule,
                    .preset = mAppliedPreset,
                    .exporterParams = mExporter->GetParamContainer(),
                    .outputPath = mOutputPath,
                    .inputFileType = inInputFileType,
                    .result = mEncodeResult});
}

} // namespace Ortiva
