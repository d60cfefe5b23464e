/*
 * Exports generated bars and small media files, then inspects the results with a probe, a decoder
 * and plain reads of the work folder. Most tests import a source, make an exporter whose file name
 * picks the format, change parameters or the range, run Export and look at the file. Others follow
 * the life of output files: hidden until they are named, removed when that fails or never happens,
 * and never replacing the source. The last test drives the same writers through the KOVWrapper
 * functions.
 */
#include "MediaHost.h"

#include <host/foundation/Files.h>
#include <host/foundation/Strings.h>
#include <host/media/KOVWrapper.h>
#include <host/media/ParamIDs.h>
#include <host/media/PluginSupport.h>
#include <host/project/ProjectSettings.h>

namespace {

using namespace Testing;
using namespace tzamediatypes;
using namespace RQ;
using testing::ElementsAre;
using testing::HasSubstr;
using ZUL::kResultOK;

class Exports : public MediaHost
{
protected:
    static std::vector<std::u16string> OutputFiles(const IExporter& inExporter)
    {
        std::vector<std::u16string> files;
        // The result code is ignored; a failed call shows up as an empty or unexpected list.
        inExporter.GetOutputFiles(files);
        return files;
    }

    // The text is read through a static call rather than from an exporter, so fetch it straight
    // after the failure it belongs to.
    static std::string ErrorText() { return tzacore::utility::UTF16to8(SDKErrors::GetSDKErrorString()); }
};

TEST_F(Exports, EachModuleWritesItsFormat)
{
    // The signature is sought in the first 12 bytes: "ftyp" starts at byte 4 of an MP4-like file,
    // "WAVE" at byte 8 and "II*" at byte 0. An empty codec name means that the stream must be
    // absent. "a.3GP" shows that the case of the extension does not matter.
    const struct
    {
        std::string name, signature, video, audio;
    } outputs[] = {
        {"a.mp4", "ftyp", "h264", "aac"},    {"a.3GP", "ftyp3g", "h264", "aac"},
        {"a.f4v", "ftypf4v", "h264", "aac"}, {"a.mov", "ftypqt", "h264", "aac"},
        {"a.wav", "WAVE", "", "pcm_s16le"},  {"a.tif", "II*", "tiff", ""},
    };
    for (const auto& output : outputs) {
        SCOPED_TRACE(output.name);
        const auto exporter = MakeExporter(ImportBars(u"0.2"), output.name);
        ASSERT_EQ(Export(*exporter), kResultOK);

        const auto file = WorkPath(output.name);
        EXPECT_THAT(OutputFiles(*exporter), ElementsAre(Wide(file)));
        EXPECT_THAT(ReadFile(file).substr(0, 12), HasSubstr(output.signature));
        EXPECT_EQ(ProbeStream(file, "v:0")["codec_name"], output.video);
        EXPECT_EQ(ProbeStream(file, "a:0")["codec_name"], output.audio);
    }
}

TEST_F(Exports, TheParametersAndTheTimecodeReachTheFile)
{
    const auto exporter = MakeExporter(Import(MakeFourColours("in.mp4")), "out.mov");
    const SV::ParamContainerRef params = exporter->GetParamContainer();
    SV::SetParamValue(*params, kParamVideoWidth, 128);
    // The rate is stored as ticks per frame, not as frames per second.
    SV::SetParamValue(*params, kParamVideoFPS, kFrameRate_VideoPAL_HD.GetTicksPerFrame());
    SV::SetParamValue(*params, kParamVideoQuality, 31);
    SV::SetParamValue(*params, kParamAudioSampleRate, 22050);
    SV::SetParamValue(*params, kParamAudioChannelType,
                      static_cast<std::int32_t>(SV::AudioChannelType::kMono));
    exporter->SetStartTimecode(TickTime::SecondsToTime(3600), kFrameRate_VideoPAL, false);

    ASSERT_EQ(Export(*exporter), kResultOK);

    const auto file = WorkPath("out.mov");
    EXPECT_EQ(ProbeStream(file, "v:0")["TAG:timecode"], "01:00:00:00");
    EXPECT_EQ(ProbeStream(file, "a:0")["sample_rate"], "22050");
    EXPECT_EQ(ProbeStream(file, "a:0")["channels"], "1");
    // The H.264 encoder writes its settings into the stream as text, which lets the quality be
    // read back from the file.
    EXPECT_THAT(ReadFile(file), HasSubstr("crf=31"));
    const auto frames = DecodeFrames(file);
    ASSERT_EQ(frames.size(), 50u);
    // The sketch reads as two rows of four cells. The colours fill the middle two columns and the
    // outer ones are black, so the picture is padded at the sides.
    EXPECT_EQ(frames[0].Sketch(4, 2), "KRGK/KBWK") << "a wider frame must not stretch the picture";
}

TEST_F(Exports, AMovieHasOnlyTheStreamsOfItsSource)
{
    const auto sound =
        MakeExporter(Import(MakeMedia("mono.wav", "-f lavfi -i sine=duration=0.2")), "sound.mp4");
    const auto silent = MakeExporter(Import(MakeFourColours("in.mp4", {.audio = false})), "silent.mp4");

    OutputSettings settings;
    sound->QueryOutputSettings({}, 0, settings);
    // A width of 0 tells the caller that there is no video, as a sample rate of 0 does for audio
    // below.
    EXPECT_EQ(settings.width, 0u);
    ASSERT_EQ(Export(*sound), kResultOK);
    EXPECT_TRUE(ProbeStream(WorkPath("sound.mp4"), "v:0").empty());
    EXPECT_EQ(ProbeStream(WorkPath("sound.mp4"), "a:0")["channels"], "1");

    // The same settings object is used again, so a sample rate left over from the first query
    // would show up here.
    silent->QueryOutputSettings({}, 0, settings);
    EXPECT_EQ(settings.sampleRate, 0);
    ASSERT_EQ(Export(*silent), kResultOK);
    EXPECT_TRUE(ProbeStream(WorkPath("silent.mp4"), "a:0").empty());
}

TEST_F(Exports, AStillSequenceListsAFileForEachFrameUpToTheEndOfTheSource)
{
    const auto exporter = MakeExporter(Import(MakeNumbered("in.mp4", {.audio = false})), "out.tif");
    SV::SetParamValue(*exporter->GetParamContainer(), kParamStillSequence, true);
    // The source ends after frame 24, so a range from frame 23 to 60 seconds yields two files, for
    // frames 23 and 24.
    exporter->Setup(Wide(WorkPath("out.tif")), TickTime::FrameToTime(23, kFrameRate_VideoPAL),
                    TickTime::SecondsToTime(60), nullptr);

    ASSERT_EQ(Export(*exporter), kResultOK);

    const auto files = OutputFiles(*exporter);
    ASSERT_EQ(files.size(), 2u);
    EXPECT_THAT(DecodeFrameNumbers(tzacore::utility::UTF16to8(files[1])), ElementsAre(24));
}

/// Unnamed files are temporary files that no other job in the folder may take for abandoned ones.
TEST_F(Exports, FilesNamedLaterWaitLockedUnderHiddenNamesAndVanishUnlessNamed)
{
    auto exporter = MakeExporter(Import(MakeNumbered("in.mp4", {.audio = false})), "out.tif");
    SV::SetParamValue(*exporter->GetParamContainer(), kParamStillSequence, true);
    exporter->SetNamesFilesLater(true);
    ASSERT_EQ(Export(*exporter), kResultOK);

    // Asks the exporter afresh on each call, because the list empties once the files are named.
    const auto unnamed = [&] {
        std::vector<std::u16string> files;
        EXPECT_EQ(exporter->GetUnnamedOutputFiles(files), kResultOK);
        return files;
    };
    ASSERT_EQ(unnamed().size(), 25u);
    // The output list already gives the final name, although no file exists under it yet.
    EXPECT_EQ(OutputFiles(*exporter).front(), Wide(WorkPath("out_00000.tif")));
    EXPECT_FALSE(std::filesystem::exists(WorkPath("out_00000.tif")));
    // Another job writes into the same folder here; the counts that follow show that it left the
    // temporaries alone.
    EXPECT_FALSE(tzacore::filesupport::File(Wide(WorkPath("another job's file"))).Write("x"));
    EXPECT_EQ(CountEntries(WorkPath()), 3) << "the source, the other file and the temporaries' folder";
    EXPECT_EQ(CountEntries(std::filesystem::path(unnamed().front()).parent_path()), 25);

    EXPECT_EQ(exporter->NameOutputFiles(), kResultOK);
    EXPECT_TRUE(unnamed().empty());
    EXPECT_THAT(DecodeFrameNumbers(WorkPath("out_00024.tif")), ElementsAre(24));
    // The source and the other job's file remain beside the 25 stills, so the temporaries' folder
    // went with the naming.
    EXPECT_EQ(CountEntries(WorkPath()), 2 + 25);

    ASSERT_EQ(Export(*exporter), kResultOK);
    // This drops the reference without naming the second export's files. They are deleted, while
    // the stills named after the first export stay.
    exporter = nullptr;
    EXPECT_EQ(CountEntries(WorkPath()), 2 + 25) << "the second export's files are gone";
}

TEST_F(Exports, AFileThatCannotTakeItsNameFailsTheExportAndGoes)
{
    const auto exporter = MakeExporter(ImportBars(u"0.2"), "out.mp4");
    exporter->SetNamesFilesLater(true);
    ASSERT_EQ(Export(*exporter), kResultOK);
    // A directory now holds the target name, so the finished file cannot be moved there. It is
    // created after the export so that the naming, not the export, is what fails.
    std::filesystem::create_directory(WorkPath("out.mp4"));

    EXPECT_EQ(exporter->NameOutputFiles(), kExporterIOError);
    // The failed naming replaces the earlier success, so a later look at the result also reports
    // it.
    EXPECT_EQ(exporter->GetExportResult(), kExporterIOError);
    EXPECT_TRUE(OutputFiles(*exporter).empty());
    // The remaining entry is the directory made above; the temporary file is gone.
    EXPECT_EQ(CountEntries(WorkPath()), 1);
}

TEST_F(Exports, ARefusalSaysWhy)
{
    const auto exporter = MakeExporter(ImportBars(u"1"), "out.wav");
    // Each call sets up path and range anew, so one refusal does not carry over into the next. The
    // last call leaves a valid path and range behind, which the successful validation at the end
    // depends on.
    const auto refusal = [&](std::u16string_view inPath, double inStart, double inEnd) {
        exporter->Setup(inPath, TickTime::SecondsToTime(inStart), TickTime::SecondsToTime(inEnd), nullptr);
        EXPECT_FALSE(exporter->StartExport());
        return exporter->GetExportResult();
    };
    const std::u16string path = Wide(WorkPath("out.wav"));

    EXPECT_EQ(refusal(u"", 0, 1), kExporterCannotOpen);
    // The source lasts one second and its end is exclusive, so a start at 1 is already outside.
    // The error code is the same for the next two refusals as well, and the text tells them apart.
    EXPECT_EQ(refusal(path, 1, 2), kExporterSDKError);
    EXPECT_THAT(ErrorText(), HasSubstr("starts outside"));
    EXPECT_EQ(refusal(path, 0.5, 0.5), kExporterSDKError);
    EXPECT_THAT(ErrorText(), HasSubstr("is empty"));
    // A wave file has no video, so switching audio off leaves no stream at all.
    exporter->SetExportVideoAudio({.audio = false});
    EXPECT_EQ(refusal(path, 0, 1), kExporterSDKError);
    EXPECT_THAT(ErrorText(), HasSubstr("nothing to export"));
    EXPECT_FALSE(exporter->ValidateOutputSettings());

    exporter->SetExportVideoAudio({});
    EXPECT_TRUE(exporter->ValidateOutputSettings());
    // A successful validation also clears the result of the earlier refusal.
    EXPECT_EQ(exporter->GetExportResult(), kResultOK);
}

TEST_F(Exports, TheSourceFileIsNeverWrittenOver)
{
    const auto source = MakeFourColours("clip.mp4");
    const std::string bytes = ReadFile(source);
    // The exporter gets the path that its source was read from.
    const auto exporter = MakeExporter(Import(source), "clip.mp4");

    EXPECT_EQ(Export(*exporter), kExporterFileInUse);
    EXPECT_TRUE(OutputFiles(*exporter).empty());
    // The bytes were read before the export, so even a partial overwrite would be noticed.
    EXPECT_EQ(ReadFile(source), bytes);
}

TEST_F(Exports, TheExporterKnowsWhetherItsSourceHadAlpha)
{
    const auto still = MakeMedia("alpha.png", "-f lavfi -i color=red@0.5:size=16x16,format=rgba -frames:v 1");
    // The query is negated: false means that the source did have alpha.
    EXPECT_FALSE(MakeExporter(Import(still), "a.mov")->GetOriginalHadNoAlpha());
    EXPECT_TRUE(MakeExporter(ImportBars(u"1"), "a.mov")->GetOriginalHadNoAlpha());
}

TEST_F(Exports, TheProductsOwnWritersExportThroughThePluginInterface)
{
    std::vector<KOVExportModuleInfo> writers;
    KOVWrapper::GetWriterList(writers);
    ASSERT_EQ(writers.size(), 2u);

    const auto sequence = MakeSequence(ImportBars(u"1"));
    exportStdParms job{sequence.Get(), Wide(WorkPath("out.f4v"))};
    KOVInstance* instance = nullptr;
    // There is no wave writer behind this interface, and the pointer stays null.
    KOVWrapper::MakeInstance(&job, kFileTypeWave, 0, 0, 0, instance);
    EXPECT_EQ(instance, nullptr);
    // The width is given and the height is 0, which leaves the choice to the writer; the decoded
    // frames are 32 wide and 48 high.
    KOVWrapper::MakeInstance(&job, kFileTypeF4V, 32, 0, 0, instance);

    const auto exportAs = [&](std::uint32_t inFileType) {
        // A fifth of a second gives the five frames counted below, which is 25 frames a second.
        return KOVWrapper::ExportFromWriter(&job, inFileType, 0, instance, 1, 0, 0, 0, kTicksPerSecond / 5, 0,
                                            0, false);
    };
    EXPECT_EQ(exportAs(kFileTypeF4V), kResultOK);
    // The instance was made for F4V, so asking it for another file type is refused.
    EXPECT_EQ(exportAs(kFileTypeH264), ZUL::kResultInvalidArgument);
    EXPECT_EQ(ZUL::MakeResult(KOVWrapper::GetLastEncoderErrorVRESULT()), ZUL::kResultInvalidArgument);
    EXPECT_EQ(KOVWrapper::ValidateOutputSettings(nullptr), ZUL::kResultInvalidArgument);
    KOVWrapper::ReleaseInstance(instance);

    const auto frames = DecodeFrames(WorkPath("out.f4v"));
    ASSERT_EQ(frames.size(), 5u);
    EXPECT_EQ(frames[0].width, 32);
    EXPECT_EQ(frames[0].height, 48);
}

} // namespace
