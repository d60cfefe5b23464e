/*
 * Starts encoders over a ten-second source and checks what reaches the exporter: range, timecode,
 * picture format, markers and the room reserved for the packet. The fixture's `script` decides how
 * the exporter module behaves, and `exporter` points to the latest exporter made, where the tests
 * read back what the encoder passed on. A start is judged by its return value and by the result
 * that the encoder keeps afterwards. Where a job has to finish, the test ends the exporter itself
 * and then waits for the completion to be delivered.
 */
#include "OutputFormat.h"
#include "ScriptedEncoder.h"

#include <ortiva/XMPMarkers.h>
#include <ortiva/XMPPackets.h>

#include <host/foundation/Files.h>
#include <host/foundation/PathUtils.h>
#include <host/foundation/Strings.h>

namespace Ortiva {
namespace {

using namespace Testing;

TickTime Seconds(double inSeconds)
{
    return TickTime::SecondsToTime(inSeconds);
}

std::vector<std::u16string> MarkerNames(const InterfaceRef<CV::IMarkerOwner>& inOwner)
{
    std::vector<std::u16string> names;
    for (const auto& marker : inOwner->GetMarkers()->GetMarkerList())
        names.push_back(marker->GetName());
    return names;
}

class EncoderStart : public ScriptedEncoder
{
protected:
    /// With one cue point on the source sequence, and another in the source's packet.
    InterfaceRef<IEncoder> NewEncoderWithCuePoints()
    {
        // A fresh source for each encoder, because the editor adds its cue point to the sequence
        // itself. In a test that loops over encoders, a shared source would gather one more
        // "edited" marker with each pass.
        source = MakeSource();
        const auto encoder = NewEncoder();
        CuePoint edited{.name = u"edited", .time = Seconds(1)};
        Ask(encoder, &IEncoder::GetCuePointEditor)->AddCuePoint(edited);
        BinaryData packet;
        SetCuePoints({{.name = u"stored", .time = Seconds(2)}}, packet);
        encoder->SetSourceXMP(packet);
        return encoder;
    }
};

/// The source lasts 10 s at 25 fps, so a frame lasts 0.04 s.
TEST_F(EncoderStart, AnswersTheRangeThatItEncodesClippedToTheSourceAndStartingOnAFrame)
{
    // An invalid start means the source's beginning, and an end that is invalid or zero means its
    // end. Only the start is moved to a frame, and it goes down rather than to the nearest: 2.05 s
    // is frame 51.25 and 2.079 s is frame 51.975, yet both become frame 51 at 2.04 s. The end of
    // 3.01 s is frame 75.25 and stays as it is.
    const struct
    {
        TickTime start, end;
        double expectedStart, expectedEnd;
    } cases[] = {{kTime_Invalid, kTime_Invalid, 0, 10},
                 {Seconds(2), kTime_Zero, 2, 10},
                 {Seconds(2), Seconds(3), 2, 3},
                 {Seconds(2), Seconds(100), 2, 10},
                 {Seconds(2), tzamediatypes::kTime_Max, 2, 10},
                 {Seconds(-5), Seconds(3), 0, 3},
                 {Seconds(2.05), Seconds(3.01), 2.04, 3.01},
                 {Seconds(2.079), Seconds(3), 2.04, 3}};

    for (const auto& each : cases) {
        const auto encoder = NewEncoder();
        // The timecode belongs to the source's beginning, so the exporter must get it moved on by
        // the adjusted start, not by the requested one: a start at 2.05 s gives 3602.04 s.
        encoder->SetStartTimecode(Seconds(3600));
        ASSERT_EQ(encoder->StartEncode(u"/out.mp4", each.start, each.end), kResultOK);

        TickTime start, end;
        encoder->GetEncodeRange(start, end);
        EXPECT_EQ(std::pair(start, end), std::pair(Seconds(each.expectedStart), Seconds(each.expectedEnd)));
        EXPECT_EQ(std::pair(exporter->start, exporter->end), std::pair(start, end));
        EXPECT_EQ(exporter->startTimecode, Seconds(3600 + each.expectedStart));
    }
}

TEST_F(EncoderStart, ARangeThatLeavesNothingOfTheSourceIsNothingToExport)
{
    // The second range begins exactly where the source ends, so the end of the source is not part
    // of it. The third lies wholly before the source, and clipping must not turn it into a range
    // that starts at 0.
    const std::pair<double, double> ranges[] = {{50, 100}, {10, 20}, {-5, -1}};
    for (const auto& [start, end] : ranges) {
        Job job(NewEncoder());
        EXPECT_EQ(job.Start("/out.mp4", start, end), kResultNothingToExport) << start << " to " << end;
    }

    // A still takes a single moment, but that moment must lie in the source. 9.99 s falls within
    // the last frame, which begins at 9.96 s, while 50 s is past the end.
    script.isStillExporter = true;
    EXPECT_EQ(Job(NewEncoder()).Start("/out.tif", 50, 50), kResultNothingToExport);
    EXPECT_EQ(Job(NewEncoder()).Start("/out.tif", 9.99, 9.99), kResultOK);
}

TEST_F(EncoderStart, AnExportWithoutPictureStartsExactlyAtTheInPoint)
{
    Job job(NewEncoder());
    job.encoder->SetExportVideo(false, /*inNotify=*/false);
    ASSERT_EQ(job.Start("/out.mp4", 2.05, 3), kResultOK);
    // With no picture there is no frame to align to, so 2.05 s is kept instead of becoming 2.04 s.
    EXPECT_EQ(exporter->start, Seconds(2.05));
}

TEST_F(EncoderStart, TakesTheTimecodeOfTheSourcesPacketUnlessTheApplicationSetsOne)
{
    source = MakeSource({.frameRate = tzamediatypes::kFrameRate_VideoNTSC, .frameRect = {0, 0, 720, 480}});
    BinaryData packet;
    SetStartTimeCode(packet, Seconds(3600), TimeDisplay::k2997Drop);
    TickTime own;
    bool found = false;
    // The timecode is read back rather than taken as 3600 s, which is no whole number of 29.97 fps
    // frames (about 107892.1). The check below makes sure that the packet really holds a time near
    // the hour, since the later comparison would prove little with zero.
    GetStartTimeCode(packet, own, found);
    ASSERT_GT(own, Seconds(3599));

    const auto taking = NewEncoder();
    taking->SetSourceXMP(packet);
    EXPECT_EQ(taking->GetTimeDisplay(), TimeDisplay::k2997Drop);
    ASSERT_EQ(taking->StartEncode(u"/out.mp4", Seconds(2), kTime_Invalid), kResultOK);
    // The requested 2 s is frame 59.94 at this rate, so the export starts a little earlier, on
    // frame 59. That is why the sum uses the exporter's own start.
    EXPECT_EQ(exporter->startTimecode, own + exporter->start);

    const auto setting = NewEncoder();
    setting->SetSourceXMP(packet);
    // Zero counts as a timecode that was set, not as none, and so replaces the one from the
    // packet.
    setting->SetStartTimecode(kTime_Zero);
    setting->SetDropFrame(false);
    EXPECT_EQ(setting->GetTimeDisplay(), TimeDisplay::k2997NonDrop);
    ASSERT_EQ(setting->StartEncode(u"/out.mp4", Seconds(2), kTime_Invalid), kResultOK);
    EXPECT_EQ(exporter->startTimecode, exporter->start);
}

TEST_F(EncoderStart, OnlyASingleStillTakesAnEmptyRange)
{
    Job movie(NewEncoder());
    EXPECT_EQ(movie.Start("/out.mp4", 2, 2), kResultNothingToExport);
    // A range whose end lies before its start is treated like an empty one.
    EXPECT_EQ(movie.Start("/out.mp4", 3, 2), kResultNothingToExport);
    EXPECT_EQ(movie.encoder->GetEncodeResult(), kResultNothingToExport);

    script.isStillExporter = true;
    EXPECT_EQ(Job(NewEncoder()).Start("/out.tif", 2, 2), kResultOK);
}

TEST_F(EncoderStart, AFailedStartIsTheResultUntilAGoodOne)
{
    Job job(NewEncoder());
    // Fails validation and the exporter's start one at a time, and restores each flag before the
    // next, so that either failure alone has to give the result.
    for (bool* const step : {&script.validates, &script.starts}) {
        *step = false;
        EXPECT_EQ(job.Start("/out.mp4"), kResultExporterNotStarted);
        EXPECT_EQ(job.encoder->GetEncodeResult(), kResultExporterNotStarted);
        *step = true;
    }
    EXPECT_EQ(job.Start("/out.mp4"), kResultOK);
    EXPECT_EQ(job.encoder->GetEncodeResult(), kResultOK);
    // Gives a completion that might be queued the chance to arrive. None may: two starts failed,
    // and the third job is still running because its exporter was not ended.
    ZUL::PumpUIThread();
    EXPECT_EQ(job.Completions(), 0U);
}

TEST_F(EncoderStart, AStartThatRaisesDoesNotCountAsASuccess)
{
    Job job(NewEncoder());
    {
        // Too late for the encoder to make the project that a dump needs.
        const DebugSwitch dump("DumpProject");
        EXPECT_THROW(job.Start("/out.mp4"), ZUL::NullInterfaceException);
    }
    // The exception leaves no return value, so the kept result is what tells that the start
    // failed. The run below shows that the same encoder can still be used.
    EXPECT_EQ(job.encoder->GetEncodeResult(), kResultExporterNotStarted);
    EXPECT_EQ(RunJob(job), kResultOK);
}

TEST_F(EncoderStart, TwoModulesStartWithoutValidation)
{
    // Stays false for the whole test, so a start that succeeds must have gone ahead without
    // validation.
    script.validates = false;
    for (const std::uint32_t fileType : {ZUL::FourCC("VGLQ"), ZUL::FourCC("VGLW")}) {
        script.fileType = fileType;
        EXPECT_EQ(Job(NewEncoder()).Start("/out.mov"), kResultOK);
    }
    // The file type is still the last one of the loop. The start now fails, so the exception
    // depends on the module's class as well as its file type.
    script.classID = RQ::kExporterClassHost;
    EXPECT_EQ(Job(NewEncoder()).Start("/out.mov"), kResultExporterNotStarted);
}

TEST_F(EncoderStart, ChangesNothingUntilTheLastCompletionHasBeenDelivered)
{
    Job job(NewEncoder());
    ASSERT_EQ(job.Start("/first.mp4"), kResultOK);
    // Holds on to the first exporter, since `exporter` would move on to a new one if a refused
    // start created it.
    const auto first = exporter;

    EXPECT_EQ(job.Start("/second.mp4"), kResultExporterNotStarted);
    EXPECT_EQ(job.encoder->GetEncodeResult(), kResultOK);
    // The exporter has ended, but its completion is not delivered before Wait. Until then the
    // encoder still counts as busy and refuses both validation and a new start.
    first->End(RQ::kExporterDiskFull);
    EXPECT_FALSE(job.encoder->ValidateOutputSettings());
    EXPECT_EQ(job.Start("/second.mp4"), kResultExporterNotStarted);

    EXPECT_EQ(job.Wait(), RQ::kExporterDiskFull);
    // The refused starts must have left no trace: no new exporter, and still the first job's
    // output file.
    EXPECT_EQ(exporter.Get(), first.Get());
    EXPECT_EQ(Ask(job.encoder, &IEncoder::GetOutputFiles), std::vector<std::u16string>{u"/first.mp4"});
    EXPECT_EQ(job.Start("/second.mp4"), kResultOK);
    EXPECT_EQ(exporter->path, u"/second.mp4");
}

TEST_F(EncoderStart, RefusesACropThatLeavesNoPixel)
{
    constexpr std::int32_t kHuge = std::numeric_limits<std::int32_t>::max();
    for (const auto type : {CropType::kScaleToFit, CropType::kBlackBorders, CropType::kChangeOutputSize}) {
        // Amounts are left, top, right and bottom, on a frame of 720 by 576. 360 + 360 takes the
        // whole width, 500 + 100 exceeds the height, and twice the largest value no longer fits in
        // 32 bits, so a sum of that width would wrap instead of looking too large.
        for (const ParamRect amounts : {ParamRect{360, 0, 360, 0}, {0, 500, 0, 100}, {kHuge, 0, kHuge, 0}}) {
            Job job(NewEncoder());
            SetCrop(job.encoder, type, amounts);
            EXPECT_EQ(job.Start("/out.mp4"), kResultExporterNotStarted);
            EXPECT_EQ(job.encoder->GetEncodeResult(), kResultExporterNotStarted);
        }
    }
}

TEST_F(EncoderStart, TakesTheWidestFrameThatAnyMultigroupOffers)
{
    const FrameRate rate = tzamediatypes::kFrameRate_Film24;
    // The group without settings answers with an error and must be skipped, not end the search.
    // Two groups are 1920 wide; the expected one comes first and is also the taller.
    script.multiGroups = {RQ::OutputSettings{1280, 720, rate}, RQ::OutputSettings{1920, 1080, rate, {4, 3}},
                          std::nullopt, RQ::OutputSettings{1920, 800, rate}};
    ASSERT_EQ(Job(NewEncoder()).Start("/out.mp4"), kResultOK);
    const CV::VideoFormat video = exporter->video->GetVideoFormat();
    EXPECT_EQ(video.frameRect, (ParamRect{0, 0, 1920, 1080}));
    EXPECT_EQ(video.pixelAspectRatio, PixelAspectRatio(4, 3));
    EXPECT_EQ(video.frameRate, rate);
    EXPECT_EQ(exporter->audio->GetAudioFormat().sampleRate, source->GetAudioFrameRate());
    EXPECT_EQ(exporter->audio->GetEndTime(), Seconds(10));

    // When no group gives settings, the source's own frame is used.
    script.multiGroups = {std::nullopt};
    ASSERT_EQ(Job(NewEncoder()).Start("/out.mp4"), kResultOK);
    EXPECT_EQ(exporter->video->GetFrameRect(), source->GetVideoFrameRect());
}

TEST_F(EncoderStart, ASampleRateOfZeroLeavesTheSources)
{
    const auto encoder = NewEncoder();
    // Asks the exporter anew on each call, so the change to the script between the two checks
    // takes effect.
    const auto sampleRate = [&] { return QueryLargestOutputFormat(*exporter, {}, *source).audio.sampleRate; };
    EXPECT_EQ(sampleRate(), tzamediatypes::kFrameRate_Audio44100);
    script.multiGroups[0]->sampleRate = 32000;
    EXPECT_EQ(sampleRate(), tzamediatypes::kFrameRate_Audio32000);
}

TEST_F(EncoderStart, WithoutVideoExportsTheSourceItselfAndSwitchesCropOff)
{
    Job job(NewEncoder());
    // Cropping 720 from the left leaves nothing of a 720 wide frame, which would refuse a start
    // with video. Here the start must succeed because the crop no longer applies.
    SetCrop(job.encoder, CropType::kScaleToFit, {720, 0, 0, 0});
    job.encoder->SetExportVideo(false, /*inNotify=*/false);

    ASSERT_EQ(job.Start("/out.mp4"), kResultOK);
    EXPECT_TRUE(exporter->markers == source);
    EXPECT_FALSE(Ask(job.encoder, &IEncoder::GetStandardFilters)->GetCropEnabled());
}

TEST_F(EncoderStart, ReservesRoomForThePacket)
{
    Job job(NewEncoder());
    // The encoder shows its exporter a path in the temporary directory as soon as it is made,
    // before a job names the real one.
    EXPECT_EQ(exporter->shownPath, ZUL::PathUtils::GetTempDirectory() + u"OutputFile.mp4");
    RunJob(job, kResultCancelled);
    EXPECT_EQ(exporter->reservedBytes, 2048U);

    job.encoder->SetXMPExportOptions(0);
    job.encoder->SetSourceXMP(BinaryData(std::string(1000, ' ')));
    RunJob(job, kResultCancelled);
    // The packet's 1000 bytes come on top of the 2048 that are reserved without one, even with all
    // option bits cleared.
    EXPECT_EQ(exporter->reservedBytes, 3048U);
}

TEST_F(EncoderStart, CarriesMarkersOnlyWhereTheyAreKeptAndXMPIsWritten)
{
    const std::vector<std::u16string> both{u"edited", u"stored"}, none;
    // In binary the options are 1010, 1001, 1000 and 0011. Markers need the bit of value 8
    // together with one of the two lowest bits; 8 alone or the low bits alone carry none.
    for (const auto& [options, expected] : {std::pair(10U, both), {9U, both}, {8U, none}, {3U, none}}) {
        Job job(NewEncoderWithCuePoints());
        job.encoder->SetXMPExportOptions(options);
        ASSERT_EQ(job.Start("/out.mp4"), kResultOK);
        EXPECT_EQ(MarkerNames(exporter->markers), expected) << options;
    }
}

TEST_F(EncoderStart, APacketThatDoesNotParseCostsOnlyItsOwnMarkers)
{
    Job job(NewEncoderWithCuePoints());
    job.encoder->SetSourceXMP(BinaryData("<damaged"));
    ASSERT_EQ(job.Start("/out.mp4"), kResultOK);
    EXPECT_EQ(MarkerNames(exporter->markers), std::vector<std::u16string>{u"edited"});
}

/// The job's end trims the packet that the start read, or the one that the application has set since.
TEST_F(EncoderStart, TrimsThePacketThatTheEncoderHoldsAtTheEnd)
{
    BinaryData started;
    SetCuePoints({{.name = u"started", .time = Seconds(3)}}, started);
    BinaryData later;
    SetCuePoints({{.name = u"later", .time = Seconds(4)}}, later);
    for (const bool isReplaced : {false, true}) {
        Job job(NewEncoder());
        job.encoder->SetSourceXMP(started);
        ASSERT_EQ(job.Start(WorkPath("out.mp4"), 2, 6), kResultOK);
        if (isReplaced)
            job.encoder->SetSourceXMP(later);
        exporter->End(kResultOK);
        ASSERT_EQ(job.Wait(), kResultOK);

        const CuePointList trimmed = GetCuePoints(Ask(job.encoder, &IEncoder::GetSourceXMP));
        ASSERT_EQ(trimmed.size(), 1U) << isReplaced;
        EXPECT_EQ(trimmed[0].name, isReplaced ? u"later" : u"started");
        // Times become relative to the encoded range, which starts at 2 s: "started" moves from 3
        // s to 1 s and "later" from 4 s to 2 s.
        EXPECT_EQ(trimmed[0].time, Seconds(isReplaced ? 2 : 1));
    }
}

TEST_F(EncoderStart, NeverPutsThePacketsMarkersOnTheSource)
{
    Job job(NewEncoderWithCuePoints());
    // Without video the exporter can be given the source itself as its marker owner. The packet's
    // marker has to be added here, so the encoder must use another owner or the source would be
    // changed.
    job.encoder->SetExportVideo(false, /*inNotify=*/false);
    ASSERT_EQ(job.Start("/out.mp4"), kResultOK);

    EXPECT_EQ(MarkerNames(exporter->markers), (std::vector<std::u16string>{u"edited", u"stored"}));
    EXPECT_EQ(MarkerNames(ZUL::Require<CV::IMarkerOwner>(source)), std::vector<std::u16string>{u"edited"});
}

TEST_F(EncoderStart, DumpsBothSequencesUnderTheDebugSwitch)
{
    // Switched on before the encoder is made, because that is when the project for the dump is
    // created.
    const DebugSwitch dump("DumpProject");
    Job job(NewEncoder());
    RunJob(job);
    RunJob(job);

    const auto files = tzacore::filesupport::Dir::PrefDir().Files();
    // Each run leaves its own file; the second must not overwrite the first.
    ASSERT_EQ(files.size(), 2U);
    EXPECT_EQ(files[0].GetExtension(), u".cmproj");
    const std::string project = files[0].Read().value();
    for (const char* const expected : {"Source Sequence", "Output Sequence", "MVCrop"})
        EXPECT_NE(project.find(expected), std::string::npos) << expected;
    // The dump shows the sequence as "Source Sequence", but the source must keep its own name.
    EXPECT_EQ(source->GetName(), u"clip");
}

} // namespace
} // namespace Ortiva
