#include "Exports.h"

#include <host/foundation/Strings.h>

#include <sys/stat.h>

namespace Codec::Test {
namespace {

ZUL::Result ResultFor(const Path& inFile)
{
    return Probe(FileSource{Wide(inFile)}).result;
}

TEST(Probe, ReportsAMoviesTrueFormat)
{
    const SourceInfo info = InfoOf(MakeNumbered(
        "100% wide é.mov", {.rate = "30000/1001",
                            .seconds = 1.001,
                            .options = "-vf setsar=40/33,setfield=bff -flags +ildct -timecode 01:00:00;00"}));

    EXPECT_EQ(info.video->format.width, 64);
    EXPECT_EQ(info.video->format.height, 48);
    EXPECT_EQ(info.video->format.pixelAspect, PixelAspectRatio(40, 33));
    EXPECT_EQ(info.video->format.fieldType, FieldType::kLowerFirst);
    EXPECT_EQ(info.video->frameRate, kFrameRate_VideoNTSC);
    EXPECT_EQ(info.video->duration, Seconds(1.001));
    EXPECT_EQ(info.audio->sampleRate, kFrameRate_Audio48000);
    EXPECT_EQ(info.audio->channelType, SV::AudioChannelType::kStereo);
    EXPECT_EQ(info.audio->duration, Seconds(1.001));
    EXPECT_EQ(info.timecode, "01:00:00;00");
}

TEST(Probe, TakesCoverArtForNoPicture)
{
    const SourceInfo info =
        InfoOf(MakeMedia("song.mp3", "-f lavfi -i sine=d=1 -f lavfi -i color=s=16x16:d=0.04 "
                                     "-map 0 -map 1 -c:v png -disposition:v attached_pic"));
    EXPECT_FALSE(info.video);
    EXPECT_EQ(info.audio->duration, Seconds(1));
}

/// One file of each listed type, from a single run of the command.
std::vector<Path> MakeEveryFileType()
{
    const std::map<std::string, std::string> optionsByType = {
        {"dv", "-s 720x576"},  {"flv", "-ar 44100"}, {"ogg", "-g 1"},      {"bmp", "-frames 1"},
        {"dpx", "-frames 1"},  {"jpg", "-frames 1"}, {"png", "-frames 1"}, {"tif", "-frames 1"},
        {"webp", "-frames 1"}, {"tga", "-frames 1"}};

    std::vector<Path> files;
    std::string command =
        "-i " + MakeFourColours("model.mov", {.seconds = 0.4, .options = "-c:a pcm_s16le"}).string();
    for (const FileType& type : GetFileTypes()) {
        const std::string extension = tzacore::utility::UTF16to8(type.extensions.front());
        if (!files.empty())
            command += ' ' + files.back().string();
        if (optionsByType.contains(extension))
            command += ' ' + optionsByType.at(extension);
        files.push_back(WorkPath("source." + extension));
    }
    MakeMedia(files.back(), command);
    return files;
}

TEST(Probe, OpensAndRendersEveryListedFileType)
{
    for (const Path& file : MakeEveryFileType()) {
        SCOPED_TRACE(file);
        Job job(file, "out.wav", Container::kWave);
        if (job.plan.video) {
            EXPECT_EQ(job.Preview(0.3).Sketch(), "RG/BW");
        }
        if (job.plan.audio) {
            EXPECT_NEAR(job.settings.end.ToSeconds(), 0.4, 0.05);
            EXPECT_EQ(job.Try().result, ZUL::kResultOK);
        }
    }
}

TEST(Probe, SaysWhyAFileDoesNotOpen)
{
    mkfifo(WorkPath("pipe.mp4").c_str(), S_IRWXU);
    const std::string prose(3000, 'x');
    const std::pair<Path, ZUL::Result> cases[] = {
        {WorkPath("missing.mp4"), RQ::kImporterFileOpenFailed},
        {WorkPath(), RQ::kImporterFileOpenFailed},
        {WorkPath("pipe.mp4"), RQ::kImporterFileOpenFailed},
        {WriteFile(WorkPath("empty.mp4"), ""), RQ::kImporterNoContent},
        {WriteFile(WorkPath("prose.txt"), prose), RQ::kImporterNotFound},
        {WriteFile(WorkPath("prose.mp4"), prose), RQ::kImporterNotFound},
        {WriteFile(WorkPath("prose.mp3"), prose), RQ::kImporterNotFound},
        {WriteFile(WorkPath("prose.png"), prose), RQ::kImporterDecompressionError},
        {WriteFile(WorkPath("drawing.svg"), "<svg width='8' height='8'/>"), RQ::kImporterNotFound},
        {MakeMedia("subtitles.mkv",
                   "-i " + WriteFile(WorkPath("a.srt"), "1\n00:00:00,000 --> 00:00:01,000\nHi\n").string()),
         RQ::kImporterNoImportableStreams},
    };
    for (const auto& [file, expected] : cases)
        EXPECT_EQ(ResultFor(file), expected) << file;
}

TEST(Probe, RefusesATruncatedFile)
{
    const std::pair<const char*, const char*> movies[] = {{"index at the end.mp4", ""},
                                                          {"index first.mp4", "-movflags faststart"},
                                                          {"cut.mkv", ""},
                                                          {"cut.avi", ""},
                                                          {"cut.flv", "-ar 44100"},
                                                          {"cut.wav", ""},
                                                          {"cut.aif", ""},
                                                          {"cut.flac", ""}};
    for (const auto& [name, options] : movies)
        EXPECT_EQ(ResultFor(Truncate(MakeNumbered(name, {.seconds = 2, .options = options}), 0.6)),
                  RQ::kImporterBadFile)
            << name;

    for (const char* const name : {"cut.png", "cut.jpg", "cut.tif"})
        EXPECT_TRUE(ZUL::Failed(ResultFor(Truncate(MakeMedia(name, "-f lavfi -i testsrc2 -frames 1"), 0.6))))
            << name;
}

TEST(Probe, ReachesNothingButTheNamedFile)
{
    const Path movie = MakeNumbered("movie.ts");
    const Path refused[] = {
        "concat:" + movie.string() + '|' + movie.string(),
        "file:" + movie.string(),
        WriteFile(WorkPath("script.mp4"), "ffconcat version 1.0\nfile movie.ts\n"),
        WriteFile(WorkPath("list.m3u8"),
                  "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1,\nmovie.ts\n#EXT-X-ENDLIST\n"),
    };
    for (const Path& file : refused)
        EXPECT_TRUE(ZUL::Failed(ResultFor(file))) << file;

    // Names that look like a protocol or a pattern are just names.
    MakeMedia("still1.tga", "-f lavfi -i color=s=8x8 -frames 1");
    rename(MakeMedia("other.tga", "-f lavfi -i color=s=4x4 -frames 1"), WorkPath("still%d.tga"));
    EXPECT_EQ(InfoOf(WorkPath("still%d.tga")).video->format.width, 4);
    rename(movie, WorkPath("concat:a|b"));
    EXPECT_EQ(ResultFor(WorkPath("concat:a|b")), ZUL::kResultOK);
}

TEST(Probe, KeepsLibavOffTheTerminal)
{
    const Path file = Truncate(MakeNumbered("cut.mp4"), 0.5);
    testing::internal::CaptureStderr();
    ResultFor(file);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

} // namespace
} // namespace Codec::Test
