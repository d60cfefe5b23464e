/*
 * Feeds files, synthetic bars, numbered stills and a frame in memory to the import service, and
 * checks the result code, media description and XMP that come back. The file tests make a small
 * file in the work folder, pass it to Import and read the Imported struct it fills. Where metadata
 * matters, the file is changed on disk between two imports, so the second has to read it afresh.
 * The last test goes on through a sequence and an exporter and decodes the file that was written.
 */
#include "MediaHost.h"
#include "support/XMP.h"

#include <host/foundation/ClassFactory.h>
#include <host/media/VideoFrame.h>
#include <host/project/ProjectSettings.h>
#include <host/xmp/Files.h>

#include <algorithm>

namespace {

using namespace Testing;
using namespace tzamediatypes;
using namespace CV::Deprecated;
using namespace VantrelXMP;
using testing::HasSubstr;
using ZUL::kResultOK;

class Importer : public MediaHost
{
protected:
    // The metadata put into the file holds nothing but the start timecode's format. A failed
    // ASSERT_TRUE leaves only this helper, so the calling test runs on with the file as it was.
    static void PutTimecodeFormat(const std::filesystem::path& inFile, std::string_view inFormat)
    {
        TXMPMeta meta;
        meta.SetStructField(xmpDM::kStartTimecode, xmpDM::kTimeFormat, inFormat);
        TXMPFiles file;
        ASSERT_TRUE(file.OpenFile(Wide(inFile), OpenMode::kUpdate));
        file.PutXMP(meta);
        file.CloseFile();
    }

    static bool IsDropFrame(const std::filesystem::path& inFile)
    {
        return ZUL::Require<IMediaMetadata>(Import(inFile).mediaInfo)->IsDropFrame();
    }
};

TEST_F(Importer, DescribesAMovie)
{
    // The stored frame is 64 by 48, which is 4:3, but it is to be shown at 16:9. Each pixel must
    // therefore be (16/9) / (4/3) = 4/3 as wide as it is high.
    const auto file = MakeFourColours("my clip.mov", {.options = "-aspect 16:9 -c:a pcm_s16le"});

    const Imported imported = Import(file);

    ASSERT_EQ(imported.result, kResultOK);
    const MediaDescription media = imported.mediaInfo->GetMediaDescription(0);
    EXPECT_EQ(media.name, u"my clip.mov");
    EXPECT_EQ(media.filePath, Wide(file));
    EXPECT_EQ(media.video->kind, VideoKind::kMovie);
    EXPECT_EQ(media.video->format.frameRect, (ZUL::ParamRect{0, 0, 64, 48}));
    EXPECT_EQ(media.video->format.pixelAspectRatio, PixelAspectRatio(4, 3));
    EXPECT_EQ(media.video->format.frameRate, kFrameRate_VideoPAL);
    EXPECT_EQ(media.audio->format.sampleRate, kFrameRate_Audio48000);
    EXPECT_EQ(media.audio->duration.ToSeconds(), 1.0);
    EXPECT_TRUE(imported.xmp.IsEmpty());
}

TEST_F(Importer, AnswersWhyAFileCannotBeUsed)
{
    // A missing file and an empty path both count as a failure to open. The zero-byte file below
    // gets a code of its own, and leaves mediaInfo empty.
    EXPECT_EQ(Import(WorkPath("missing.mp4")).result, RQ::kImporterFileOpenFailed);
    EXPECT_EQ(Import("").result, RQ::kImporterFileOpenFailed);

    const Imported empty = Import(WriteFile(WorkPath("empty.mp4"), ""));
    EXPECT_EQ(empty.result, RQ::kImporterNoContent);
    EXPECT_FALSE(empty.mediaInfo);
}

TEST_F(Importer, HandsOverXMPButImportsWithoutItWhenItIsDamaged)
{
    const auto file = MakeFourColours("clip.mp4");
    PutTimecodeFormat(file, "25Timecode");
    EXPECT_THAT(Import(file).xmp.GetBytes(), HasSubstr("25Timecode"));

    std::string bytes = ReadFile(file);
    // Two characters replace two, so the file keeps its length and the positions of its other
    // data; only the packet stops being well-formed XML. The movie still imports, and its damaged
    // XMP is left out altogether.
    bytes.replace(bytes.find("25Timecode"), 2, "<&");
    const Imported damaged = Import(WriteFile(file, bytes));
    EXPECT_EQ(damaged.result, kResultOK);
    EXPECT_TRUE(damaged.xmp.IsEmpty());
}

TEST_F(Importer, HandsOutTheFilesOwnTextOnlyWhereItIsPlainAndUnstamped)
{
    // The exact bytes matter: the first import must return this very string, while the later ones
    // must return what the serializer makes of the same tree.
    const std::string compact =
        R"(<x:xmpmeta xmlns:x="adobe:ns:meta/"><rdf:RDF )"
        R"(xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#"><rdf:Description )"
        R"(xmlns:dc="http://purl.org/dc/elements/1.1/" dc:format="one"/></rdf:RDF></x:xmpmeta>)";
    EXPECT_EQ(Import(MakeSoundWithPacket("compact.wav", compact)).xmp.GetBytes(), compact);

    // Padding, a zero byte or a declared encoding: the application gets the tree's own text.
    const std::string written = TXMPMeta::ParseFromBuffer(compact).SerializeToBuffer();
    // The zero bytes need the constructor that takes a count, because a literal converted to a
    // string would end at its first zero.
    for (const std::string& other : {compact + std::string(4096, ' '), compact + std::string(4, '\0'),
                                     "<?xml version='1.0' encoding='ISO-8859-1'?>" + compact}) {
        SCOPED_TRACE(other.substr(0, 60));
        EXPECT_EQ(Import(MakeSoundWithPacket("other.wav", other)).xmp.GetBytes(), written);
    }

    // The XMP put into this movie has no timecode, but the movie's own track has one. The import
    // must add it, so the text handed out can't be the file's own here.
    const auto timed =
        MakeFourColours("timed.mov", {.seconds = 0.2, .audio = false, .options = "-timecode 01:00:00:00"});
    TXMPMeta untimed;
    untimed.SetProperty(dc::kFormat, "one");
    TXMPFiles file;
    ASSERT_TRUE(file.OpenFile(Wide(timed), OpenMode::kUpdate));
    file.PutXMP(untimed);
    file.CloseFile();
    EXPECT_THAT(Import(timed).xmp.GetBytes(), HasSubstr("01:00:00:00"));
}

TEST_F(Importer, TakesDropFrameFromTheTimecodeTrackAndElseFromTheXMP)
{
    const auto make = [](const char* inName, const char* inOptions) {
        return MakeFourColours(inName,
                               {.rate = "30000/1001", .seconds = 0.2, .audio = false, .options = inOptions});
    };
    // In ffmpeg's notation a semicolon before the frames marks drop-frame timecode, and a colon
    // marks non-drop.
    EXPECT_TRUE(IsDropFrame(make("drop.mov", "-timecode 01:00:00;00")));

    const auto nonDrop = make("nondrop.mov", "-timecode 01:00:00:00");
    // Here the XMP contradicts the track, and the track wins. Without a track, as below, the
    // answer is false until the XMP says drop-frame.
    PutTimecodeFormat(nonDrop, "2997DropTimecode");
    EXPECT_FALSE(IsDropFrame(nonDrop));

    const auto untimed = make("untimed.mov", "");
    EXPECT_FALSE(IsDropFrame(untimed));
    PutTimecodeFormat(untimed, "2997DropTimecode");
    EXPECT_TRUE(IsDropFrame(untimed));
}

TEST_F(Importer, FindsAStillSequenceUpToItsFirstGapAndPlaysItAtTheDefaultRate)
{
    // With -update 1 ffmpeg takes the output name literally, so the percent signs end up in the
    // file name instead of acting as a number pattern.
    MakeMedia("100% 2_%02d.png", "-f lavfi -i testsrc=size=32x24 -frames:v 1 -update 1");
    // The numbers run on from 09 to 10 and skip 11, so a search from 08 must find three files and
    // leave out 12. At the default 25 frames per second they last 0.12 seconds.
    for (const char* number : {"08", "09", "10", "12"})
        std::filesystem::copy_file(WorkPath("100% 2_%02d.png"),
                                   WorkPath(std::string("100% 2_") + number + ".png"));
    EXPECT_FALSE(SV::StillSequence::Find(Wide(WorkPath("100% 2_11.png"))));
    EXPECT_FALSE(SV::StillSequence::Find(Wide(WorkPath("100% 2_%02d.png"))));

    const auto stills = SV::StillSequence::Find(Wide(WorkPath("100% 2_08.png")));
    ASSERT_TRUE(stills);
    Imported imported;
    ASSERT_EQ(ZUL::RequireInstance<Zorrin::IImportService>(Zorrin::kImportServiceClassID)
                  ->CreateMediaInfoForStillSequence(*stills, kDefaults, imported.mediaInfo, imported.xmp,
                                                    imported.properties),
              kResultOK);

    const VideoDescription video = imported.mediaInfo->GetMediaDescription(0).video.value();
    EXPECT_EQ(video.kind, VideoKind::kStillSequence);
    EXPECT_EQ(video.duration, TickTime::FrameToTime(3, kDefaults.videoRate));
}

TEST_F(Importer, MakesBarsOfAnyPositiveDuration)
{
    // 1.6 seconds at the default 25 frames per second are the 40 frames expected below.
    const Imported bars = ImportBars(u"1.6");
    ASSERT_EQ(bars.result, kResultOK);
    const MediaDescription media = bars.mediaInfo->GetMediaDescription(0);
    EXPECT_EQ(media.video->duration, TickTime::FrameToTime(40, kDefaults.videoRate));
    EXPECT_EQ(media.audio->format.sampleRate, kDefaults.audioRate);
    EXPECT_TRUE(ZUL::RequireInstance<Zorrin::IImporterRegistry>(Zorrin::kImportServiceClassID)
                    ->IsSyntheticImporter(media.importerID));
    // Bars don't offer IMediaMetadata, so the conversion gives an empty reference. IsDropFrame is
    // therefore of no use on them.
    EXPECT_FALSE(ZUL::InterfaceRef<IMediaMetadata>(bars.mediaInfo));

    for (const char16_t* seconds : {u"", u"0", u"-1", u"nan", u"inf", u"3s"})
        EXPECT_EQ(ImportBars(seconds).result, RQ::kImporterNoContent);
}

TEST_F(Importer, AFrameInMemoryIsAStillThatExportsWithItsPixels)
{
    // Three pixels of four bytes, blue first, make the 12 bytes below: 10, 20, 30, 255 must come
    // back as Colour{30, 20, 10}.
    const auto frame = TY::CreateVideoFrame(SV::kPixelFormat_BGRA_4444_8u, 3, 1, {});
    const std::uint8_t pixels[] = {0, 0, 255, 255, 10, 20, 30, 255, 255, 0, 0, 255};
    std::ranges::copy(pixels, frame->GetPixels().begin());

    const auto exporter =
        MakeExporter({.mediaInfo = RQ::CreateBitmapMedia(frame, u"VideoFrame")}, "frame.tif");
    // MakeExporter has already set a range that ends at kTime_Max. This second Setup gives one
    // that starts and ends at zero.
    exporter->Setup(Wide(WorkPath("frame.tif")), kTime_Zero, kTime_Zero, nullptr);

    ASSERT_EQ(Export(*exporter), kResultOK);
    EXPECT_THAT(DecodeFrames(WorkPath("frame.tif")).at(0).pixels,
                testing::ElementsAre(kRed, Colour{30, 20, 10}, kBlue));
}

} // namespace
