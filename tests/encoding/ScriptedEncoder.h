/*
 * Gives encoder tests a source without a file, adapters that turn functions into tasks and
 * listeners, and a fixture that connects encoders to scripted exporters. A test changes `script`,
 * makes an encoder with NewEncoder and starts a job; the exporter then created appears in
 * `exporter`, through which the test drives the job to its end.
 */
#pragma once

#include "ScriptedExporter.h"

#include "support/Encoding.h"
#include "support/RunningModule.h"

#include <host/foundation/UIThread.h>

namespace Testing {

inline constexpr CV::VideoFormat kPALVideo{.frameRate = tzamediatypes::kFrameRate_VideoPAL,
                                           .frameRect = {.right = 720, .bottom = 576}};

/// Ten seconds of video, and of stereo at 44.1 kHz, with no file behind them.
ZUL::InterfaceRef<CV::Deprecated::IMediaInfo> MakeMediaInfo(const CV::VideoFormat& inVideo);
ZUL::InterfaceRef<CV::ISequence> MakeSource(const CV::VideoFormat& inVideo = kPALVideo);

// The function receives the completion callback and decides when to call it, so a test can finish
// the task at once or hold it open.
class FunctionTask : public Ortiva::IPostEncodeTask
{
public:
    using Function = std::function<void(std::function<void()> inWhenDone)>;

    explicit FunctionTask(Function inRun) : mRun(std::move(inRun)) {}
    void Run(std::function<void()> inWhenDone) override { mRun(std::move(inWhenDone)); }

private:
    Function mRun;
};

class FunctionListener : public ZUL::Listener
{
public:
    explicit FunctionListener(std::function<void(const ZUL::Message&)> inHear) : mHear(std::move(inHear)) {}
    void ReceiveMessage(const ZUL::Message& inMessage) override { mHear(inMessage); }

private:
    std::function<void(const ZUL::Message&)> mHear;
};

/// A fixture whose encoders get scripted exporters.
class ScriptedEncoder : public RunningModule
{
protected:
    // Passes references to both members, so later changes to `script` are seen and new exporters
    // show up in `exporter`.
    ScriptedEncoder() { InstallScriptedExporters(script, exporter); }

    ZUL::InterfaceRef<Ortiva::IEncoder> NewEncoder(std::uint32_t inCreationFlags = 0) const
    {
        // The file type is read at this moment, so a test must set it in the script before making
        // the encoder.
        return MakeEncoder(source, script.fileType, inCreationFlags);
    }

    /// Starts, ends and completes a job.
    ZUL::Result RunJob(Job& ioJob, ZUL::Result inExportResult = ZUL::kResultOK)
    {
        // A start that failed has no completion to wait for, so its result is returned before the
        // exporter is touched.
        if (const ZUL::Result result = ioJob.Start(WorkPath("out.mp4")); ZUL::Failed(result))
            return result;
        exporter->End(inExportResult);
        return ioJob.Wait();
    }

    ExporterScript script;
    ZUL::InterfaceRef<ScriptedExporter> exporter; ///< the latest
    ZUL::InterfaceRef<CV::ISequence> source = MakeSource();
};

} // namespace Testing
