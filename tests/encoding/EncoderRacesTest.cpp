/*
 * Sets calls on an encoder against an exporter that reports from another thread. Export plays that
 * exporter, while the test's own thread acts as the UI thread: it changes, releases or restarts
 * the encoder and pumps the queue. Where the two meet is left to chance, so the tests check only
 * what must hold for every timing: each job completes once, and the encoder is gone when its last
 * holder lets go.
 */
#include "ScriptedEncoder.h"

#include <ortiva/XMPMarkers.h>

#include <host/foundation/WeakReference.h>

#include <thread>

namespace Ortiva {
namespace {

using namespace Testing;

constexpr int kRounds = 60;

class EncoderRaces : public ScriptedEncoder
{
protected:
    /// Plays the latest exporter's thread: some progress, then the end.
    std::jthread Export(int inSteps) const
    {
        // The thread takes a reference of its own, since the fixture's member changes with the
        // next encoder and the exporter must outlive both.
        return std::jthread([exporter = exporter, inSteps] {
            for (int step = 0; step < inSteps && !exporter->aborted; ++step) {
                // Runs from 0 to just below 1: two steps send 0 and 0.5. With no steps at all, the
                // end comes at once.
                exporter->Progress(static_cast<float>(step) / inSteps);
                std::this_thread::yield();
            }
            // An abort that comes during the steps ends the export as cancelled.
            exporter->End(exporter->aborted ? kResultCancelled : kResultOK);
        });
    }
};

TEST_F(EncoderRaces, TheUIThreadMayUseAnEncoderWhileItCompletes)
{
    BinaryData packet;
    SetCuePoints({{.name = u"cue", .time = TickTime::SecondsToTime(1)}}, packet);
    Job job(NewEncoder());
    InterfaceRef<IPreset> preset;
    job.encoder->CreatePresetFromSettings(preset);

    // Each call gets a job of its own and meets its progress or its end. The outcome of a call is
    // not checked, as it depends on the timing.
    const std::function<void(IEncoder&)> calls[] = {
        [&](IEncoder& inEncoder) { inEncoder.SetSourceXMP(packet); },
        [&](IEncoder& inEncoder) { inEncoder.ApplyPreset(preset); },
        [&](IEncoder& inEncoder) { inEncoder.SetExportAudio(!inEncoder.GetExportAudio(), true); },
        [](IEncoder& inEncoder) { inEncoder.SetTopLevelThinningTemplatePath(u"/no/such/template.xmp"); },
        [](IEncoder& inEncoder) { inEncoder.SetPantryThinningTemplatePath(u"/no/such/template.xmp"); },
        [](IEncoder& inEncoder) { inEncoder.SetProgressCallback([](float) {}); },
        [](IEncoder& inEncoder) { inEncoder.SetPostEncodeTask(nullptr); },
        [](IEncoder& inEncoder) { inEncoder.SetStartTimecode(kTime_Zero); },
        [](IEncoder& inEncoder) { inEncoder.SetDropFrame(true); },
        [](IEncoder& inEncoder) { inEncoder.SetPreviewRender(false); },
        [](IEncoder& inEncoder) { inEncoder.StartEncode(u"/other.mp4", kTime_Zero, kTime_Zero); },
        [&](IEncoder&) { Ask(job.encoder, &IEncoder::GetOutputFiles); },
        [&](IEncoder&) { Ask(job.encoder, &IEncoder::GetSourceXMP); },
        [&](IEncoder&) {
            SetCrop(job.encoder, CropType::kBlackBorders, {8, 8, 8, 8});
        },
        &IEncoder::TogglePause,
        &IEncoder::AbortEncode,
    };
    for (const auto& call : calls) {
        ASSERT_EQ(job.Start(WorkPath("out.mp4")), kResultOK);
        const std::jthread thread = Export(2);
        call(*job.encoder);
        job.Wait();
    }
    ZUL::PumpUIThread();
    // One completion for each job. The extra StartEncode in the list must not add one.
    EXPECT_EQ(job.Completions(), std::size(calls));
}

TEST_F(EncoderRaces, AnEncoderMayBeReleasedAtAnyMoment)
{
    for (int round = 0; round < kRounds; ++round) {
        auto encoder = NewEncoder();
        const auto weak = ZUL::Require<ZUL::IWeakReferenceCapable>(encoder)->GetWeakReference();
        // The round number varies the timing: its parity decides on a callback, and the remainders
        // give 0 to 6 progress steps and 0 to 4 yields before the release. Round 13 has no
        // callback, 6 steps and 3 yields.
        if (round % 2 == 0)
            encoder->SetProgressCallback([](float) {});
        ASSERT_EQ(encoder->StartEncode(u"/out.mp4", kTime_Zero, kTime_Zero), kResultOK);

        std::jthread thread = Export(round % 7);
        for (int turn = 0; turn < round % 5; ++turn)
            std::this_thread::yield();
        encoder = nullptr;
        // The thread may hold the encoder for the length of a report, so the weak reference proves
        // something only after the join.
        thread.join();
        EXPECT_FALSE(weak.Lock<IEncoder>());
        // Clears what this round may have queued, so that it does not run into the next one.
        ZUL::PumpUIThread();
    }
}

TEST_F(EncoderRaces, AListenerOrCallbackMayPauseAbortAndReleaseItsEncoder)
{
    for (const bool fromCallback : {false, true}) {
        auto encoder = NewEncoder();
        const auto weak = ZUL::Require<ZUL::IWeakReferenceCapable>(encoder)->GetWeakReference();
        // Runs inside the encoder's own report and drops the last reference there, so the encoder
        // has to survive until that call returns. A second report would find the reference null;
        // the test therefore also needs the reports to stop after the first.
        const auto giveUp = [&] {
            encoder->TogglePause();
            encoder->AbortEncode();
            encoder = nullptr;
        };
        FunctionListener listener([&](const ZUL::Message&) { giveUp(); });
        if (fromCallback)
            encoder->SetProgressCallback([&](float) { giveUp(); });
        else
            encoder->AddListener(&listener);
        ASSERT_EQ(encoder->StartEncode(u"/out.mp4", kTime_Zero, kTime_Zero), kResultOK);

        // Joined at once, so the whole export is over before the checks.
        Export(3).join();
        EXPECT_FALSE(weak.Lock<IEncoder>());
        EXPECT_FALSE(ZUL::PumpUIThread());
    }
}

TEST_F(EncoderRaces, TheCompletionMayStartTheNextJobAndAtLastReleaseTheEncoder)
{
    auto encoder = NewEncoder();
    const auto weak = ZUL::Require<ZUL::IWeakReferenceCapable>(encoder)->GetWeakReference();
    std::vector<std::jthread> threads;
    // Runs on the test's thread, first directly and then from the pumped completion, so the vector
    // of threads needs no lock.
    const auto startNext = [&] {
        ASSERT_EQ(encoder->StartEncode(u"/out.mp4", kTime_Zero, kTime_Zero), kResultOK);
        threads.push_back(Export(0));
    };
    // Hears completions alone, since Export(0) sends no progress. The first export is started
    // below and 59 more from here; the 60th completion releases the encoder from within its own
    // message.
    FunctionListener listener([&](const ZUL::Message&) {
        if (threads.size() < kRounds)
            startNext();
        else
            encoder = nullptr;
    });
    encoder->AddListener(&listener);
    startNext();

    ASSERT_TRUE(PumpUntil([&] { return !encoder; }));
    EXPECT_FALSE(weak.Lock<IEncoder>()) << "the exporter's thread must not be left to destroy it";
}

} // namespace
} // namespace Ortiva
