/*
 * Checks what happens from an exporter's progress and end to the completion of the job: relaying,
 * XMP, delivery, the post-encode task and the final result. The tests play the exporter by calling
 * its Progress and End themselves, while a Job starts the encoder, gathers its messages and waits
 * for the completion. That completion arrives through the UI thread's queue, so it is seen only
 * after pumping or waiting. Several tests drop the encoder early and use a weak reference to see
 * how long it lives.
 */
#include "ScriptedEncoder.h"

#include <host/foundation/WeakReference.h>
#include <host/media/PostProcessor.h>

#include <cmath>

namespace Ortiva {
namespace {

using namespace Testing;
using Files = std::vector<std::u16string>;

// Shows whether an encoder still exists without keeping it alive.
ZUL::WeakReference Weakly(const InterfaceRef<IEncoder>& inEncoder)
{
    return ZUL::Require<ZUL::IWeakReferenceCapable>(inEncoder)->GetWeakReference();
}

class EncoderCompletion : public ScriptedEncoder
{
protected:
    struct Steps
    {
        bool xmp;
        bool delivery;
        bool operator==(const Steps&) const = default;
    };

    /// Which steps follow an export that inEndExport brings to its end.
    Steps StepsAfter(const std::function<void(IEncoder&)>& inEndExport)
    {
        // XMP is recognised by its trace line and delivery by its progress messages, so the
        // capture has to be in place before the job starts.
        const TraceCapture trace;
        Job job(NewEncoder());
        const auto params = Ask(job.encoder, &IEncoder::GetPostProcParamContainer);
        // Delivery is switched on for every run, so where it is absent, the way the export ended
        // is the reason.
        SV::SetGroupEnabled(*params, Kelloway::kDeliveryGroup, true);
        SV::SetParamValue(*params, Kelloway::kDeliveryFolder, Wide(WorkPath()));
        // A real file, in a subfolder so that it does not already lie in the delivery folder.
        job.Start(WriteFile(WorkPath("made/out.mp4"), "media"));
        inEndExport(*job.encoder);
        job.Wait();
        return {.xmp = trace.Text().find("XMP to be written:") != std::string::npos,
                .delivery = !job.All<OperationProgressMessage>().empty()};
    }
};

TEST_F(EncoderCompletion, ListenersGetProgressAsItWasSent)
{
    const TraceCapture trace;
    Job job(NewEncoder());
    job.Start("/out.mp4");
    exporter->Send(ZUL::UpdateOperationDescriptionMessage(u"Pass 1"));
    // Out of range, yet the listeners get it unaltered; only the trace complains.
    exporter->Progress(1.5F);

    EXPECT_EQ(job.All<ZUL::UpdateOperationDescriptionMessage>().at(0).description, u"Pass 1");
    EXPECT_EQ(job.All<ZUL::UpdateOperationProgressMessage>().at(0).progress, 1.5F);
    EXPECT_NE(trace.Text().find("The exporter plugin is incorrectly sending progress."), std::string::npos);
}

TEST_F(EncoderCompletion, ACallbackGetsProgressFromZeroToOneInPlaceOfTheListeners)
{
    std::vector<float> heard;
    Job job(NewEncoder());
    job.encoder->SetProgressCallback([&](float inProgress) { heard.push_back(inProgress); });
    job.Start("/out.mp4");
    // NaN needs care of its own: comparisons with it are false, so a plain clamp would hand it on.
    // Here it has to arrive as 0.
    for (const float progress : {-1.0F, 0.25F, 1.5F, NAN})
        exporter->Progress(progress);

    EXPECT_EQ(heard, (std::vector{0.0F, 0.25F, 1.0F, 0.0F}));
    EXPECT_TRUE(job.All<ZUL::UpdateOperationProgressMessage>().empty());
}

TEST_F(EncoderCompletion, WhatFollowsAnExportDependsOnHowItEnded)
{
    // The exporter's result decides, not what was asked of the encoder: an abort or pause that
    // comes too late still leads to XMP and delivery. A warning counts as success, and a preview
    // gets its XMP but is not delivered.
    const struct
    {
        const char* name;
        std::function<void(IEncoder&)> before;
        Result result;
        Steps expected;
    } cases[] = {
        {"good", [](IEncoder&) {}, kResultOK, {true, true}},
        {"warning", [](IEncoder&) {}, RQ::kExporterSDKWarning, {true, true}},
        {"failed", [](IEncoder&) {}, RQ::kExporterCodecError, {false, false}},
        {"aborted", &IEncoder::AbortEncode, kResultCancelled, {false, false}},
        {"aborted too late", &IEncoder::AbortEncode, kResultOK, {true, true}},
        {"paused too late", &IEncoder::TogglePause, kResultOK, {true, true}},
        {"preview", [](IEncoder& inEncoder) { inEncoder.SetPreviewRender(true); }, kResultOK, {true, false}},
    };
    for (const auto& each : cases) {
        const Steps steps = StepsAfter([&](IEncoder& inEncoder) {
            each.before(inEncoder);
            exporter->End(each.result);
        });
        EXPECT_EQ(steps, each.expected) << each.name;
    }

    // The switch turns off XMP alone; delivery still follows.
    const DebugSwitch noXMP("KOV.Ortiva.NoXMP");
    EXPECT_EQ(StepsAfter([&](IEncoder&) { exporter->End(); }), (Steps{false, true}));
}

TEST_F(EncoderCompletion, AJobThatEndsAsSoonAsItIsResumedGetsItsXMP)
{
    // Ends the export from within the resuming call, before the second TogglePause has returned.
    script.whileResuming = [&] { exporter->End(); };
    const Steps steps = StepsAfter([](IEncoder& inEncoder) {
        inEncoder.TogglePause();
        EXPECT_TRUE(inEncoder.IsPaused());
        inEncoder.TogglePause();
    });
    EXPECT_TRUE(steps.xmp);
}

TEST_F(EncoderCompletion, WaitsForThePostEncodeTaskWhichKeepsTheEncoderAlive)
{
    std::function<void()> whenDone;
    auto encoder = NewEncoder();
    const ZUL::WeakReference weak = Weakly(encoder);
    encoder->SetPostEncodeTask(
        std::make_shared<FunctionTask>([&](auto inWhenDone) { whenDone = inWhenDone; }));
    encoder->StartEncode(u"/out.mp4", kTime_Zero, kTime_Zero);
    exporter->End();
    // The last reference of the test goes while the task is pending. The lock below succeeds only
    // because the pending task holds the encoder.
    encoder = nullptr;
    {
        Job job(weak.Lock<IEncoder>());
        ZUL::PumpUIThread();
        EXPECT_EQ(job.Completions(), 0U);
        whenDone();
        // A repeated call must have no effect: one completion is counted below.
        whenDone();
        EXPECT_EQ(job.Wait(), kResultOK);
        EXPECT_EQ(job.Completions(), 1U);
    }
    // whenDone still exists here, so a callback that has been used must no longer hold the
    // encoder.
    EXPECT_FALSE(weak.Lock<IEncoder>());
}

TEST_F(EncoderCompletion, ATaskThatNeverCallsBackCompletesTheJobAsAFailure)
{
    Job job(NewEncoder());
    // The task lets go of its callback without calling it. That loss alone has to complete the
    // job, or it would wait forever.
    job.encoder->SetPostEncodeTask(std::make_shared<FunctionTask>([](auto) {}));
    EXPECT_EQ(RunJob(job), RQ::kExporterUnknownError);

    job.encoder->SetPostEncodeTask(std::make_shared<FunctionTask>([](auto) { throw std::bad_alloc(); }));
    ASSERT_EQ(job.Start("/out.mp4"), kResultOK);
    // The exception reaches the exporter that reported the end, and the job still completes.
    EXPECT_THROW(exporter->End(), std::bad_alloc);
    EXPECT_EQ(job.Wait(), RQ::kExporterUnknownError);
    // One for each of the two jobs.
    EXPECT_EQ(job.Completions(), 2U);
}

TEST_F(EncoderCompletion, ReleasingAnEncoderAbortsItsExportWhichThenFindsItGone)
{
    int calls = 0;
    auto encoder = NewEncoder();
    const ZUL::WeakReference weak = Weakly(encoder);
    encoder->SetProgressCallback([&](float) { ++calls; });
    encoder->StartEncode(u"/out.mp4", kTime_Zero, kTime_Zero);
    encoder = nullptr;

    EXPECT_FALSE(weak.Lock<IEncoder>());
    EXPECT_TRUE(exporter->aborted);
    // The exporter outlives the encoder and goes on reporting. Nothing may reach the callback or
    // the UI thread's queue.
    exporter->Progress(0.5F);
    exporter->End(kResultCancelled);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(ZUL::PumpUIThread());
}

TEST_F(EncoderCompletion, RelaysAnExportThatTheApplicationStartsItself)
{
    const auto module = Encoders()->GetExporterModules().front();
    const auto own = ZUL::MakeComponent<ScriptedExporter>(script);
    // The application owns this export, so Start throws, but the end that the exporter reports
    // completes the job with its result.
    Job job(Encoders()->CreateEncoderForExporter(nullptr, nullptr, own, module, 0));
    EXPECT_THROW(job.Start("/out.mp4"), ZUL::NullInterfaceException);

    own->End(RQ::kExporterIOError);
    EXPECT_EQ(job.Wait(), RQ::kExporterIOError);
    // The encoder never began an export to a path, so it has no files to name.
    EXPECT_EQ(Ask(job.encoder, &IEncoder::GetOutputFiles), Files());
}

} // namespace
} // namespace Ortiva
