#include "export/ExportJob.h"

#include <host/foundation/Localizer.h>
#include <host/foundation/LogFile.h>
#include <host/foundation/PluginResults.h>
#include <host/foundation/Strings.h>
#include <host/media/PluginSupport.h>

#include <utility>

namespace RQ {
namespace {

/// A listener's exception has no caller to go to, and must cost neither the export nor the process.
template <class Call>
void CallListener(const Call& inCall)
{
    const auto log = [](std::string_view inWhat) {
        KOV::foundation::LogFile::GetInstance().WriteToLog(u"A listener of an export failed: " +
                                                           tzacore::utility::UTF8to16(inWhat));
    };
    try {
        inCall();
    } catch (const std::exception& error) {
        log(error.what());
    } catch (...) {
        log("unknown exception");
    }
}

} // namespace

void ExportJob::Run()
{
    mThread = std::this_thread::get_id();
    Codec::ExportResult outcome = Export();
    std::shared_ptr<Codec::UnnamedFiles> dropped;
    {
        const std::lock_guard lock(mLock);
        mOutcome = std::move(outcome);
        // The export may have written its last frame just before it was asked to stop.
        if (mIsAborted)
            dropped = CancelAndTakeUnnamed();
    }
    dropped = nullptr;
    mEnded.notify_all();
    Broadcast(ZUL::OperationCompleteMessage());
}

Codec::ExportResult ExportJob::Export()
{
    Broadcast(ZUL::UpdateOperationDescriptionMessage(tzacore::config::Localizer::Get().GetString(
        "$$$/Dellquist/Encoding=Encoding @0", {mOrder.settings.path})));

    Codec::ExportResult outcome = Codec::Export(mOrder.plan, mOrder.settings, mControl,
                                                [this](float inProgress) { ReportProgress(inProgress); });
    if (outcome.result == kExporterSDKError)
        SDKErrors::SetSDKErrorString(outcome.errorText);
    return outcome;
}

void ExportJob::ReportProgress(float inProgress) const
{
    if (mOrder.onProgress)
        CallListener([&] { mOrder.onProgress(inProgress); });
    else
        Broadcast(ZUL::UpdateOperationProgressMessage(inProgress));
}

void ExportJob::Broadcast(const ZUL::Message& inMessage) const
{
    CallListener([&] { ZUL::StationUtils::BroadcastMessage(mOrder.station, inMessage); });
}

void ExportJob::Abort()
{
    const std::lock_guard lock(mLock);
    if (!mOutcome) {
        mIsAborted = true;
        mControl.Abort();
    } else if (mOutcome->unnamed) {
        CancelOutcome();
    }
}

/// The unnamed files stay until NameFiles, since the completion may still be writing metadata into them.
void ExportJob::CancelOutcome()
{
    mOutcome->result = ZUL::kResultCancelled;
    mOutcome->files.clear();
}

void ExportJob::DropUnnamedFiles()
{
    std::shared_ptr<Codec::UnnamedFiles> dropped;
    const std::lock_guard lock(mLock);
    if (mOutcome)
        dropped = CancelAndTakeUnnamed();
}

/// Under mLock, with an outcome. The caller lets the files go once it has let go of the lock.
std::shared_ptr<Codec::UnnamedFiles> ExportJob::CancelAndTakeUnnamed()
{
    if (!mOutcome->unnamed)
        return nullptr;
    CancelOutcome();
    return std::exchange(mOutcome->unnamed, nullptr);
}

bool ExportJob::IsRunning() const
{
    const std::lock_guard lock(mLock);
    return !mOutcome;
}

std::optional<Codec::ExportResult> ExportJob::GetOutcome() const
{
    const std::lock_guard lock(mLock);
    return mOutcome;
}

ZUL::Result ExportJob::NameFiles()
{
    std::shared_ptr<Codec::UnnamedFiles> files;
    {
        const std::lock_guard lock(mLock);
        if (mOutcome)
            files = std::exchange(mOutcome->unnamed, nullptr);
        // Only a good export leaves files unnamed, so these were dropped by an abort.
        if (files && ZUL::Failed(mOutcome->result))
            return mOutcome->result;
    }
    // Outside the lock: naming flushes the files to the disk first.
    const ZUL::Result result = files ? files->Name() : ZUL::kResultOK;
    if (ZUL::Failed(result)) {
        const std::lock_guard lock(mLock);
        mOutcome = Codec::ExportResult{result};
    }
    return result;
}

void ExportJob::Wait() const
{
    if (mThread == std::this_thread::get_id())
        return;
    std::unique_lock lock(mLock);
    mEnded.wait(lock, [this] { return mOutcome.has_value(); });
}

} // namespace RQ
