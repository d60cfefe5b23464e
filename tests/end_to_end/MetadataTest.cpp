/*
 * Encodes small generated movies in this process and reads the XMP of the results back with
 * exiftool, a reader independent of the encoder. The fixture makes a fresh source for each test,
 * and EncoderFor hands that source's packet and start timecode to an encoder, which a Job then
 * runs over a range. The parameterised test repeats one trimmed encode for five file types. The
 * others take one question at a time: a missing stream, the filler after the packet, a packet that
 * is not XML.
 */
#include "support/Encoding.h"
#include "support/Media.h"
#include "support/RunningModule.h"
#include "support/XMP.h"

#include <ortiva/XMPOptions.h>
#include <ortiva/XMPPackets.h>

#include <host/foundation/LogFile.h>

#include <gmock/gmock.h>

namespace Ortiva {
namespace {

using namespace Testing;
using testing::HasSubstr;
using testing::StartsWith;
namespace fs = std::filesystem;

/// Written by exiftool in its own words. The encoded range is [1 s, 2 s], or frames 25 to 50.
const Arguments kSourceTags = {
    "-XMP-dc:Title=Sea & <sky>",
    "-XMP-dc:Title-de=Meer über alles",
    "-XMP-dc:Subject=one",
    "-XMP-dc:Subject=two",
    "-XMP-iptcExt:ArtworkOrObject={AOTitle=Wave,AOCreator=[Ann,Bo],AOTitle-fr=Vague}",
    "-XMP-xmpMM:DocumentID=source-document",
    "-XMP-xmpMM:InstanceID=source-instance",
    "-XMP-xmpDM:StartTimecode={TimeFormat=25Timecode,TimeValue=01:00:00:00}",
    "-XMP-xmpDM:Tracks={TrackName=Notes,FrameRate=f25,Markers=[{Name=before,StartTime=5},"
    "{Name=across,StartTime=20,Duration=10,Speaker=Ann},{Name=inside,StartTime=35,Type=FLVCuePoint,"
    "CuePointParams=[{Key=k,Value=v}]},{Name=beyond,StartTime=1800f1000,Duration=25},{Name=after,StartTime="
    "60}]}",
    "-XMP-xmpMM:Ingredients={InstanceID=used,FromPart=time:10d3,ToPart=time:0d3,FilePath=take.mov}",
    "-XMP-xmpMM:Ingredients={InstanceID=unused,ToPart=time:60f25d5f25}",
    "-XMP-xmpMM:Pantry={XMP-xmpMM:InstanceID=unused}",
    "-XMP-xmpMM:Pantry={XMP-xmpMM:InstanceID=used,XMP-dc:Creator=[Cy],"
    "XMP-xmpDM:Tracks=[{Markers=[{Name=early,StartTime=3},{Name=played,StartTime=11}]}]}",
};

struct Output
{
    std::uint32_t fileType;
    const char* name;
    const char* formatName;
};

class Metadata : public RunningModule
{
protected:
    /// As an application does it: the source's packet and start timecode go to the encoder.
    static InterfaceRef<IEncoder> EncoderFor(const fs::path& inSource, std::uint32_t inFileType)
    {
        // The found flag is not consulted, so SetStartTimecode is called with whatever start
        // holds, also when the packet names no timecode.
        BinaryData packet;
        ReadXMPData(Wide(inSource), packet);
        TickTime start;
        bool found = false;
        GetStartTimeCode(packet, start, found);

        InterfaceRef<IEncoder> encoder = MakeEncoder(OpenSource(inSource), inFileType);
        encoder->SetSourceXMP(packet);
        encoder->SetStartTimecode(start);
        return encoder;
    }

    // Three seconds, so that the range [1 s, 2 s] has media to cut away on both sides.
    const fs::path mSource = MakeNumbered("source.mov", {.seconds = 3});
};

class MetadataOfEachOutput : public Metadata, public testing::WithParamInterface<Output>
{};

INSTANTIATE_TEST_SUITE_P(Metadata, MetadataOfEachOutput,
                         testing::Values(Output{RQ::kFileTypeH264, "out.mp4", "H.264"},
                                         Output{RQ::kFileTypeF4V, "out.f4v", "FLV | F4V"},
                                         Output{RQ::kFileTypeQuickTime, "out.mov", "QuickTime"},
                                         Output{RQ::kFileTypeWave, "out.wav", "Windows Waveform"},
                                         Output{RQ::kFileTypeTIFF, "out.tif", "TIFF"}),
                         [](const auto& inInfo) {
                             // The extension without its dot, such as mp4, becomes the name of the
                             // instance. GoogleTest wants these names unique, so a second row with
                             // the same extension needs another scheme.
                             return fs::path(inInfo.param.name).extension().string().substr(1);
                         });

TEST_P(MetadataOfEachOutput, SurvivesATrimmedEncodeAsExiftoolReadsIt)
{
    // With -n exiftool takes raw values, which is why the time format is given as 25Timecode and
    // not in the words it would print.
    Arguments tagging{"exiftool", "-overwrite_original", "-n", mSource};
    tagging.insert(tagging.end(), kSourceTags.begin(), kSourceTags.end());
    OutputOf(tagging);
    const ExifTags source = ReadWithExiftool(mSource);

    const fs::path output = WorkPath(GetParam().name);
    Job job(EncoderFor(mSource, GetParam().fileType));
    job.encoder->SetXMPExportOptions(GetDefaultXMPExportOptions() | kXMPExportOptionSidecar);
    ASSERT_EQ(job.Run(output, 1, 2), kResultOK);
    EXPECT_NO_THROW(MediaChecksum(output));

    ExifTags tags = ReadWithExiftool(output);
    // Compared before the lookups below, because [] on a missing tag may add an empty entry. It
    // also lets an expected empty string stand for an absent tag.
    EXPECT_EQ(ReadWithExiftool(WorkPath("out.xmp")), tags);
    for (const char* const untouched : {"Title", "Title-de", "Subject", "ArtworkOrObject"})
        EXPECT_EQ(tags[untouched], source.at(untouched));
    // Times become frames after the in point, frame 25. The marker from 20 to 30 keeps 25 to 30,
    // so start 0 and duration 5. The one at 1800/1000 s is frame 45 and starts at 20; its 25
    // frames are cut to 5 by the out point, frame 50. Those at 5 and 60 lie outside and go.
    EXPECT_EQ(tags["Tracks"], "[{FrameRate=f25,Markers=[{Duration=5,Name=across,Speaker=Ann,StartTime=0},"
                              "{CuePointParams=[{Key=k,Value=v}],Name=inside,StartTime=10,Type=FLVCuePoint},"
                              "{Duration=5,Name=beyond,StartTime=20}],TrackName=Notes}]");
    // The unused ingredient starts at 60/25 = 2.4 s, after the out point, so it is dropped, and
    // its pantry entry with it.
    EXPECT_EQ(tags["Ingredients"],
              "[{FilePath=take.mov,FromPart=/time:11d2,InstanceID=used,ToPart=/time:0d1}]");
    // Markers in the pantry stay in the ingredient's own time: the one at 11 keeps its number, the
    // one at 3 comes before the part that is played.
    EXPECT_EQ(tags["Pantry"], "[{InstanceID=used,XMP-dc:Creator=[Cy],"
                              "XMP-xmpDM:Tracks=[{Markers=[{Name=played,StartTime=11}]}]}]");

    // The output is a new document, so neither of the source's identifiers may come through.
    EXPECT_THAT(tags["DocumentID"], StartsWith("xmp.did:"));
    EXPECT_THAT(tags["InstanceID"], StartsWith("xmp.iid:"));
    EXPECT_EQ(tags["StartTimecode"], "{TimeFormat=25Timecode,TimeValue=01:00:01:00}");
    EXPECT_EQ(tags["AltTimecode"], tags["StartTimecode"]);
    EXPECT_EQ(tags["Format"], GetParam().formatName);
    EXPECT_TRUE(tags.contains("CreateDate") && tags.contains("ModifyDate"));

    const bool isWave = GetParam().fileType == RQ::kFileTypeWave;
    EXPECT_EQ(tags["VideoFrameSize"], isWave ? "" : "{H=48,Unit=pixel,W=64}");
    EXPECT_EQ(tags["StartTimeScale"], isWave ? "30000" : "25");
    // Samples since midnight at the output's start: 01:00:01 is 3601 s, which at 48000 Hz makes
    // 172848000.
    EXPECT_EQ(tags["TimeReference"], isWave ? std::to_string(3601 * 48000) : "");
    EXPECT_EQ(tags["AudioSampleRate"], GetParam().fileType == RQ::kFileTypeTIFF ? "" : "48000");
}

TEST_F(Metadata, AStreamThatTheSourceLacksIsNotDescribedAndCostsNoTimecode)
{
    const auto tagsOfMovieFrom = [](const fs::path& inSource) {
        Job job(MakeEncoder(OpenSource(inSource), RQ::kFileTypeH264));
        job.encoder->SetStartTimecode(TickTime::SecondsToTime(10));
        // EXPECT and not ASSERT, since a fatal assertion cannot stand in a function that returns a
        // value.
        EXPECT_EQ(job.Run(WorkPath("out.mp4"), 0, 0.2), kResultOK);
        return ReadWithExiftool(WorkPath("out.mp4"));
    };
    ASSERT_EQ(Job(EncoderFor(mSource, RQ::kFileTypeWave)).Run(WorkPath("sound.wav"), 0, 1), kResultOK);

    ExifTags sound = tagsOfMovieFrom(WorkPath("sound.wav"));
    // With no picture to give a frame rate, the timecode is counted at 29.97 fps: 10 s hold 299.7
    // frames, and frame 299 is second 9, frame 29.
    EXPECT_EQ(sound["StartTimecode"], "{TimeFormat=2997NonDropTimecode,TimeValue=00:00:09:29}");
    EXPECT_EQ(sound["AudioSampleRate"], "48000");
    EXPECT_FALSE(sound.contains("VideoFrameSize"));

    ExifTags picture = tagsOfMovieFrom(MakeNumbered("silent.mov", {.seconds = 1, .audio = false}));
    EXPECT_EQ(picture["VideoFrameRate"], "25");
    EXPECT_FALSE(picture.contains("AudioSampleRate"));
}

TEST_F(Metadata, WhatAnEncodeAddsFitsIntoTheReservedSpace)
{
    const std::pair<std::uint32_t, const char*> outputs[] = {
        {RQ::kFileTypeH264, "out.mp4"}, {RQ::kFileTypeQuickTime, "out.mov"}, {RQ::kFileTypeWave, "out.wav"}};
    for (const auto& [fileType, name] : outputs) {
        ASSERT_EQ(Job(EncoderFor(mSource, fileType)).Run(WorkPath(name), 0, 0.2), kResultOK);
        const std::string bytes = ReadFile(WorkPath(name));
        // The search starts at the packet's end, so filler before it does not count. Without a
        // packet the start is npos and the search fails as well.
        const std::size_t filler =
            bytes.find(fileType == RQ::kFileTypeWave ? "JUNK" : "free", bytes.find("<?xpacket end"));
        EXPECT_NE(filler, std::string::npos) << name << " has none of its reserved space left";
    }
}

TEST_F(Metadata, APacketThatDoesNotParseIsLoggedAndTheJobCompletes)
{
    Job job(MakeEncoder(OpenSource(mSource)));
    job.encoder->SetSourceXMP(BinaryData("<damaged"));

    EXPECT_EQ(job.Run(WorkPath("out.mp4"), 0, 0.2), kResultOK);
    EXPECT_NO_THROW(MediaChecksum(WorkPath("out.mp4")));
    EXPECT_THAT(KOV::foundation::LogFile::GetInstance().GetFile().Read().value_or(""),
                HasSubstr("Could not write XMP data in output file."));
}

} // namespace
} // namespace Ortiva
