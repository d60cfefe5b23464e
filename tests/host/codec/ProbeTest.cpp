/*
 * Probes files that are intact, damaged or misleadingly named, and checks either the SourceInfo or
 * the exact error code. The damage is done on bytes: a test makes a good file, reads it into a
 * string, cuts it or overwrites a field found by its tag, and writes it back for ResultFor(). The
 * helpers for this know just enough of the MP4, WAVE, Matroska and AVI layouts to reach one field.
 * Files share one work directory and are often written again under the same name, so a probe has
 * to follow its write before the next one replaces the file.
 */
#include "Exports.h"

#include <host/foundation/Strings.h>

#include <sys/stat.h>

#include <bit>
#include <functional>

namespace Codec::Test {
namespace {

// For files that may fail, where only the code counts; tests that need the contents use InfoOf().
ZUL::Result ResultFor(const Path& inFile)
{
    return Probe(FileSource{Wide(inFile)}).result;
}

TEST(Probe, ReportsAMoviesTrueFormat)
{
    // The name holds a percent sign, spaces and a letter outside ASCII, none of which may be taken
    // for a pattern or lost on the way. At 30000/1001 frames a second, 1.001 seconds are exactly
    // 30 frames, so the durations can be compared without a tolerance.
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
    // The cover is a video stream in the file and is told from a real picture only by its
    // attached_pic mark.
    const SourceInfo info =
        InfoOf(MakeMedia("song.mp3", "-f lavfi -i sine=d=1 -f lavfi -i color=s=16x16:d=0.04 "
                                     "-map 0 -map 1 -c:v png -disposition:v attached_pic"));
    EXPECT_FALSE(info.video);
    EXPECT_EQ(info.audio->duration, Seconds(1));
}

/// One file of each listed type, from a single run of the command.
std::vector<Path> MakeEveryFileType()
{
    // Keyed by a type's first extension, the one that the loop below uses for the file name.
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
        // The list holds types with sound, with pictures or with both, so each half is checked
        // only if the plan has it. The preview at 0.3 seconds lies past the first frame.
        if (job.plan.video) {
            EXPECT_EQ(job.Preview(0.3).Sketch(), "RG/BW");
        }
        if (job.plan.audio) {
            // The tolerance leaves room for formats that store sound in whole blocks and so run a
            // little longer or shorter.
            EXPECT_NEAR(job.settings.end.ToSeconds(), 0.4, 0.05);
            EXPECT_EQ(job.Try().result, ZUL::kResultOK);
        }
    }
}

TEST(Probe, SaysWhyAFileDoesNotOpen)
{
    // Opening a pipe that has no writer blocks, so this file has to be refused without waiting for
    // data.
    mkfifo(WorkPath("pipe.mp4").c_str(), S_IRWXU);
    const std::string prose(3000, 'x');
    // WorkPath() without a name is the directory itself. The same text gives a different error as
    // prose.png than under its other names, so the extension counts too. The file with subtitles
    // opens, but has neither picture nor sound.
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
    // An MP4 file normally ends with its index, which the cut removes. With faststart the index
    // comes first and survives, so the loss shows only when it is compared with the data that is
    // left.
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

/// Where the box of that type starts, counting from the start of the file.
std::size_t BoxAt(const std::string& inBytes, const std::string& inType, int inOccurrence = 0)
{
    std::size_t found = inBytes.find(inType);
    while (inOccurrence-- > 0)
        found = inBytes.find(inType, found + 1);
    return found - 4;
}

std::uint32_t BigEndianAt(const std::string& inBytes, std::size_t inOffset)
{
    std::uint32_t value = 0;
    // Without the cast, a byte above 0x7F could be negative as a char and spoil the higher bits.
    for (std::size_t i = 0; i < 4; ++i)
        value = value << 8 | static_cast<std::uint8_t>(inBytes.at(inOffset + i));
    return value;
}

void PutBigEndian(std::string& ioBytes, std::size_t inOffset, std::uint32_t inValue)
{
    for (std::size_t i = 0; i < 4; ++i)
        ioBytes.at(inOffset + i) = static_cast<char>(inValue >> (24 - 8 * i));
}

TEST(Probe, RefusesAMovieWhoseHeaderIsCutOrDamagedAndTakesWhatFollowsItForNoPart)
{
    using Damage = std::function<void(std::string&)>;
    // Keeps everything up to the middle of the box: one that starts at 1000 with a size of 800
    // would leave 1400 bytes.
    const auto cutInside = [](const char* inType) -> Damage {
        return [=](std::string& ioBytes) {
            const std::size_t box = BoxAt(ioBytes, inType);
            ioBytes.resize(box + BigEndianAt(ioBytes, box) / 2);
        };
    };
    // A number written at BoxAt() replaces the box's size. Offset 4 is its type, so "xxxx" hides
    // the chunk table without moving anything. Offset 12, after size, type and version with flags,
    // is the number of entries in the table.
    const std::pair<const char*, Damage> damages[] = {
        {"cut inside its movie header", cutInside("moov")},
        {"cut inside the sound's tables", cutInside("smhd")},
        {"a sound table that outgrows its track",
         [](std::string& ioBytes) { PutBigEndian(ioBytes, BoxAt(ioBytes, "stts", 1), 102); }},
        {"pictures without chunks",
         [](std::string& ioBytes) { ioBytes.replace(BoxAt(ioBytes, "stco") + 4, 4, "xxxx"); }},
        {"a sound description that swallows the sound's tables",
         [](std::string& ioBytes) { PutBigEndian(ioBytes, BoxAt(ioBytes, "stsd", 1), 0x7000); }},
        {"a table of 0x7FFFFFFF times",
         [](std::string& ioBytes) { PutBigEndian(ioBytes, BoxAt(ioBytes, "stts") + 12, 0x7FFF'FFFF); }},
    };
    for (const char* const name : {"movie.mp4", "movie.mov"}) {
        const std::string bytes = ReadFile(MakeFourColours(name));
        for (const auto& [what, damage] : damages) {
            // Each damage starts from the intact bytes, so that they do not add up.
            std::string damaged = bytes;
            damage(damaged);
            EXPECT_EQ(ResultFor(WriteFile(WorkPath(name), damaged)), RQ::kImporterBadFile)
                << name << ": " << what;
        }
        // Zeros or text after the last box are no damage, and both streams still have to be found.
        for (const std::string& after : {std::string(100, '\0'), std::string("TAG and some more text")}) {
            const SourceInfo info = InfoOf(WriteFile(WorkPath(name), bytes + after));
            EXPECT_TRUE(info.video && info.audio) << name;
        }
    }
}

void PutLittleEndian(std::string& ioBytes, std::size_t inOffset, std::uint32_t inValue)
{
    for (std::size_t i = 0; i < 4; ++i)
        ioBytes.at(inOffset + i) = static_cast<char>(inValue >> (8 * i));
}

TEST(Probe, RefusesAWaveWhoseDataRunsPastTheFileButReadsOneThatARecorderLeftOpen)
{
    const std::string bytes = ReadFile(MakeNumbered("sound.wav", {.seconds = 2}));
    // The RIFF size follows the four letters "RIFF", and the size of the sound follows "data".
    // Both are little-endian, and the RIFF size leaves out the first eight bytes of the file.
    const std::size_t riffSize = 4;
    const std::size_t dataSize = bytes.find("data") + 4;

    // Keeps the header and half of the sound. The RIFF size is then corrected to fit the shorter
    // file, so that only the size of the data gives the cut away.
    std::string cut = bytes.substr(0, dataSize + 4 + (bytes.size() - dataSize - 4) / 2);
    PutLittleEndian(cut, riffSize, static_cast<std::uint32_t>(cut.size() - 8));
    EXPECT_EQ(ResultFor(WriteFile(WorkPath("cut.wav"), cut)), RQ::kImporterBadFile);

    const auto fits = static_cast<std::uint32_t>(bytes.size() - 8);
    // Recorders write such values at the start and fill in the true sizes when they stop. With 0
    // or 0xFFFFFFFF as the data size, the two seconds can only come from the length of the file.
    const std::pair<std::uint32_t, std::uint32_t> placeholders[] = {
        {0, 0}, {0xFFFF'FFFF, 0xFFFF'FFFF}, {fits, 0xFFFF'FFFF}, {0xFFFF'FFFF, 0}};
    for (const auto& [riff, data] : placeholders) {
        std::string recording = bytes;
        PutLittleEndian(recording, riffSize, riff);
        PutLittleEndian(recording, dataSize, data);
        const SourceInfo info = InfoOf(WriteFile(WorkPath("recording.wav"), recording));
        EXPECT_EQ(info.audio->duration, Seconds(2)) << std::hex << riff << ' ' << data;
    }
}

/// A Matroska file whose last cluster claims to begin at inMilliseconds, while its header still announces
/// its true duration.
Path WithLastClusterAt(const Path& inFile, std::uint16_t inMilliseconds)
{
    std::string bytes = ReadFile(inFile);
    // rfind() gives the last cluster, and 4 skips its identifier.
    std::size_t at = bytes.rfind("\x1F\x43\xB6\x75") + 4;
    // The zero bits that lead the first byte tell how many more bytes the size has: 0x01 has
    // seven, which makes eight bytes, and 0x40 has one, which makes two.
    at += std::countl_zero(static_cast<std::uint8_t>(bytes.at(at))) + 1; // the cluster's size
    if (bytes.at(at) == '\xBF')
        at += 6; // its checksum, which the demuxer does not check
    EXPECT_EQ(bytes.substr(at, 2), "\xE7\x82") << "a timestamp of two bytes";
    bytes.at(at + 2) = static_cast<char>(inMilliseconds >> 8);
    bytes.at(at + 3) = static_cast<char>(inMilliseconds & 0xFF);
    return WriteFile(inFile.parent_path() / ("damaged " + inFile.filename().string()), bytes);
}

/// An AVI file whose index gives a block of sound in the middle a size of hundreds of megabytes, so that the
/// sound after it seems to begin hours later.
Path WithAHugeSoundBlock(const Path& inFile)
{
    std::string bytes = ReadFile(inFile);
    constexpr std::size_t kEntryBytes = 16;
    // The entries start after the tag and the size of the index. Each has four bytes for the
    // stream, four for flags, four for the position and four for the length.
    const std::size_t index = bytes.find("idx1") + 8;
    std::vector<std::size_t> soundEntries;
    for (std::size_t entry = index; entry + kEntryBytes <= bytes.size(); entry += kEntryBytes) {
        if (bytes.compare(entry, 4, "01wb") == 0)
            soundEntries.push_back(entry);
    }
    // The last byte of an entry is the highest of its little-endian length, so 0x75 makes that
    // block nearly two billion bytes long. At 192,000 bytes a second for 16-bit stereo at 48 kHz,
    // that is more than two and a half hours.
    bytes.at(soundEntries.at(soundEntries.size() / 2) + kEntryBytes - 1) = '\x75';
    return WriteFile(inFile.parent_path() / ("damaged " + inFile.filename().string()), bytes);
}

TEST(Probe, RefusesAFileWhoseTimestampsRunFarPastTheDurationThatItAnnounces)
{
    // With clusters of at most a second, the last one of this four-second movie begins late enough
    // for WithLastClusterAt() and holds only the end.
    const Path movie = MakeNumbered("movie.mkv", {.seconds = 4, .options = "-cluster_time_limit 1000"});
    EXPECT_EQ(ResultFor(WithLastClusterAt(movie, 60'000)), RQ::kImporterBadFile);
    EXPECT_EQ(ResultFor(WithLastClusterAt(movie, 4'500)), ZUL::kResultOK) << "a little past";

    const Path avi = MakeNumbered("movie.avi", {.seconds = 4, .options = "-c:v mpeg4 -c:a pcm_s16le"});
    EXPECT_EQ(ResultFor(WithAHugeSoundBlock(avi)), RQ::kImporterBadFile);
}

TEST(Probe, SaysThatAStreamWhoseDataGivesNoFrameIsDamagedButLeavesOutOneWithoutData)
{
    for (const char* const name : {"movie.mp4", "movie.mov"}) {
        const Path file = MakeFourColours(name);
        // Asks for the position in the file of the first picture packet alone, printed as a bare
        // number that stoul() can read.
        const std::size_t picture =
            std::stoul(OutputOf({"ffprobe", "-v", "error", "-select_streams", "v:0", "-show_entries",
                                 "packet=pos", "-read_intervals", "%+#1", "-of", "csv=p=0", file}));
        std::string bytes = ReadFile(file);
        // Flips four bits of the packet's first byte. The header stays whole, so the file opens
        // and the damage shows only in decoding.
        bytes.at(picture) ^= 0x55;
        EXPECT_EQ(ResultFor(WriteFile(file, bytes)), RQ::kImporterDecompressionError) << name;
    }

    const SourceInfo silent =
        InfoOf(MakeMedia("no sound.mkv", "-f lavfi -i testsrc2=s=64x48:d=0.4 -f lavfi -i "
                                         "anullsrc -map 0 -map 1 -frames:a 0 -t 0.4"));
    EXPECT_TRUE(silent.video);
    EXPECT_FALSE(silent.audio);
}

TEST(Probe, SaysThatAFrameLargerThanItsLimitIsNotSupported)
{
    const auto still = [](const std::string& inSize) {
        return MakeMedia("still " + inSize + ".png", "-f lavfi -i color=s=" + inSize + " -frames 1");
    };
    // The limit holds for either side: 16,384 is refused as height and as width, while 16,000 is
    // accepted.
    EXPECT_EQ(ResultFor(still("16x16384")), RQ::kImporterUnsupportedCompression);
    EXPECT_EQ(ResultFor(still("16384x16")), RQ::kImporterUnsupportedCompression);
    EXPECT_EQ(InfoOf(still("16x16000")).video->format.height, 16'000);
}

TEST(Probe, ReachesNothingButTheNamedFile)
{
    // The movie has to exist beside the two lists, or they would fail merely because their entry
    // is missing.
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
    // Comes last, since the refused names above refer to the movie under its old name.
    rename(movie, WorkPath("concat:a|b"));
    EXPECT_EQ(ResultFor(WorkPath("concat:a|b")), ZUL::kResultOK);
}

TEST(Probe, KeepsLibavOffTheTerminal)
{
    // A cut movie is used because it gives the library something to complain about. The result
    // itself does not matter here.
    const Path file = Truncate(MakeNumbered("cut.mp4"), 0.5);
    testing::internal::CaptureStderr();
    ResultFor(file);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

} // namespace
} // namespace Codec::Test
