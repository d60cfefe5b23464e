#include "Encoder.h"

#include "DevicePreview.h"
#include "SidecarName.h"

#include <ortiva/Results.h>
#include <ortiva/XMPOptions.h>

#include <host/foundation/Debug.h>
#include <host/foundation/SafeSave.h>
#include <host/foundation/UIThread.h>
#include <host/media/Importer.h>

namespace Ortiva {

/// Travels along the completion chain, keeps the encoder alive, and posts the completion exactly once: when
/// the encode is finished, or else as a failure when an exception or a forgetful task has broken the chain.
class Encoder::Completion
{
public:
    explicit Completion(InterfaceRef<Encoder> inEncoder) : mEncoder(std::move(inEncoder)) {}
    Completion(const Completion&) = delete;
    Completion& operator=(const Completion&) = delete;

    ~Completion() { Abandon(); }

    std::shared_ptr<IPostEncodeTask> GetTask() const { return mEncoder->mPostEncodeTask.Get(); }

    void Finish()
    {
        if (!mEncoder)
            return;
        try {
            mEncoder->FinishEncode();
        } catch (...) {
            Abandon();
            throw;
        }
        Post();
    }

private:
    void Abandon()
    {
        if (!mEncoder)
            return;
        mEncoder->NoteFailure(RQ::kExporterUnknownError);
        Post();
    }

    /// Lets go first, so that an encoder which is released on hearing the message is destroyed there and
    /// then.
    void Post()
    {
        const ZUL::WeakReference weakEncoder = mEncoder->GetWeakReference();
        mEncoder = nullptr;
        ZUL::AsyncCallFromMainThread([weakEncoder] {
            if (const auto encoder = weakEncoder.Lock<Encoder>())
                encoder->DeliverCompletion();
        });
    }

    InterfaceRef<Encoder> mEncoder; ///< empty once the completion has been posted
};

void Encoder::OnExporterComplete(InterfaceRef<Encoder> inEncoder)
{
    Zorrin::FlushPendingMetadataWrites(
        [completion = std::make_shared<Completion>(std::move(inEncoder))] { RunPostEncodeStep(completion); });
}

void Encoder::RunPostEncodeStep(const std::shared_ptr<Completion>& inCompletion)
{
    if (const auto task = inCompletion->GetTask())
        task->Run([inCompletion] { inCompletion->Finish(); });
    else
        inCompletion->Finish();
}

void Encoder::FinishEncode()
{
    std::vector<std::u16string> files;
    GetOutputFiles(files);
    mEncodeResult = mExporter->GetExportResult();
    if (Succeeded(mEncodeResult))
        CompleteFiles(files);
    else
        mExporter->NameOutputFiles(); // removes the files that an abort after the export's end left unnamed
    const bool isDeliverable = Succeeded(mEncodeResult) && !mPreviewRender;

    mPostProcessor->SetOutputFiles(files);
    if (isDeliverable && mDoEmulation)
        // An abort that comes too late for the files still ends the wait for a starting application.
        mDevicePreviewResult =
            HandOffToDevicePreview(files, [this] { return mJobState == JobState::kAborted; });
    mJobState = JobState::kIdle;
    if (isDeliverable)
        mPostProcessor->Finish();
}

/// The XMP goes into the files while they are unnamed, and a sidecar takes its name after its output, so
/// that no name ever holds a file without its metadata or a sidecar of another file.
void Encoder::CompleteFiles(std::vector<std::u16string>& ioFiles)
{
    // Whether an abort or a pause came in time is the exporter's to say, when the files are to be named: a
    // job that it lets end well gets all of its parts.
    const bool writesXMP = !tzacore::debug::GetDebugSwitch("KOV.Ortiva.NoXMP");
    const std::vector<std::u16string> outputs = ExporterFiles();
    SidecarFile sidecar = writesXMP ? WriteXMP(outputs) : OwedSidecar(outputs);

    // Another job that writes the same names must not slip in between the output's and the sidecar's.
    using tzacore::filesupport::File;
    const tzacore::filesupport::FolderLock naming(ioFiles.empty() ? tzacore::filesupport::Dir()
                                                                  : File(ioFiles.front()).Parent());
    if (const Result named = mExporter->NameOutputFiles(); Failed(named)) {
        mEncodeResult = named;
        GetOutputFiles(ioFiles);
        return;
    }
    if (!sidecar.Commit()) {
        std::erase(ioFiles, sidecar.GetPath());
        mUnwrittenSidecar.Set(sidecar.GetPath());
    }
}

/// A sidecar that the list names but that no XMP is written for.
SidecarFile Encoder::OwedSidecar(const std::vector<std::u16string>& inOutputs) const
{
    auto sidecar = GetSidecarName(inOutputs, mXMPOptions, GetXMPFlags(mModule));
    if (!sidecar)
        return {};
    return MakeSidecarFile(XMPJobFor(inOutputs), std::move(sidecar->path));
}

/// The exporter's own reason says more than inOtherwise.
void Encoder::NoteFailure(Result inOtherwise)
{
    const Result reason = mExporter->GetExportResult();
    mEncodeResult = Failed(reason) ? reason : inOtherwise;
    mJobState = JobState::kIdle;
}

/// The job ends here on the UI thread, so no new start can overwrite its result before it has been told.
void Encoder::DeliverCompletion()
{
    mJobInFlight = false;
    ZUL::StationUtils::BroadcastMessage(mStation, ZUL::OperationCompleteMessage());
}

void Encoder::SetPostEncodeTask(std::shared_ptr<IPostEncodeTask> inTask)
{
    mPostEncodeTask.Set(std::move(inTask));
}

Result Encoder::GetOutputFiles(std::vector<std::u16string>& outFiles) const
{
    outFiles = ExporterFiles();
    auto sidecar = GetSidecarName(outFiles, mXMPOptions, GetXMPFlags(mModule));
    if (sidecar && sidecar->path != mUnwrittenSidecar.Get())
        outFiles.push_back(std::move(sidecar->path));
    return kResultOK;
}

Result Encoder::GetUnwrittenFiles(std::vector<std::u16string>& outFiles) const
{
    outFiles.clear();
    if (std::u16string sidecar = mUnwrittenSidecar.Get(); !sidecar.empty())
        outFiles.push_back(std::move(sidecar));
    return kResultOK;
}

std::vector<std::u16string> Encoder::ExporterFiles() const
{
    std::vector<std::u16string> files;
    // Before the first start, the job is to write where the encoder was made for.
    const std::u16string& path = mOutputPath.empty() ? mExporterOutputPath : mOutputPath;
    if (Failed(mExporter->GetOutputFiles(files)) && files.empty() && !path.empty())
        files = {path};
    return files;
}

} // namespace Ortiva
