#include "Encoder.h"

#include "DevicePreview.h"
#include "Sidecar.h"

#include <ortiva/Results.h>
#include <ortiva/XMPOptions.h>

#include <host/foundation/Debug.h>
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
    const bool succeeded = Succeeded(mEncodeResult);
    const bool isDeliverable = succeeded && !mPreviewRender;

    if (succeeded && mJobState == JobState::kRunning && !tzacore::debug::GetDebugSwitch("KOV.Ortiva.NoXMP"))
        WriteXMP(files);
    mPostProcessor->SetOutputFiles(files);
    if (isDeliverable && mDoEmulation)
        HandOffToDevicePreview(files);
    mJobState = JobState::kIdle;
    if (isDeliverable)
        mPostProcessor->Finish();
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
    if (Failed(mExporter->GetOutputFiles(outFiles)) && outFiles.empty() && !mOutputPath.empty())
        outFiles = {mOutputPath};
    if (auto sidecar = GetSidecarName(outFiles, mXMPOptions, GetXMPFlags(mModule)))
        outFiles.push_back(std::move(*sidecar));
    return kResultOK;
}

} // namespace Ortiva
