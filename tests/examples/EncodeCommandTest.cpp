/*
 * Runs the ortiva-encode program as a separate process and judges it from outside, by exit code,
 * printed text, the files it leaves and the application's log. Encode builds the command line, and
 * Encoded adds the demand that it succeeds and gives the output's path. Inputs are generated
 * media, some of them damaged on purpose, and small hand-written XML files. Many tests also count
 * the entries of the work folder, so a forgotten temporary file makes them fail; such counts must
 * be taken after all inputs are in place.
 */
#include "support/Media.h"
#include "support/Peer.h"
#include "support/Sandbox.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <functional>

namespace Testing {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

// Puts the program, the source and the output before the options. The source is passed on as it
// is, so it can also be a synthetic one or a name that does not exist, while the output is placed
// in the work folder.
CommandResult Encode(const std::string& inSource, const std::string& inOutputName, Arguments inOptions = {})
{
    inOptions.insert(inOptions.begin(), {ORTIVA_ENCODE, inSource, WorkPath(inOutputName)});
    return RunCommand(inOptions);
}

/// The output of an encode that must succeed.
fs::path Encoded(const std::string& inSource, const std::string& inOutputName,
                 const Arguments& inOptions = {})
{
    // A failure is recorded but does not stop the test, so the returned path may name a file that
    // was not written.
    const CommandResult result = Encode(inSource, inOutputName, inOptions);
    EXPECT_EQ(result.exitCode, 0) << result.errors;
    return WorkPath(inOutputName);
}

// Counts the entries of the top level, with links, folders and hidden files among them, but does
// not look into folders.
std::ptrdiff_t CountWorkFiles()
{
    return std::distance(fs::directory_iterator(WorkPath()), {});
}

// Times are in milliseconds and each name repeats its time, so 1500 becomes at1500 and a test can
// tell which points came through. Repeated times are written as they are, which gives the invalid
// file of a later test.
std::string CuePointFile(std::initializer_list<int> inMilliseconds)
{
    std::string text = "<FLVCoreCuePoints>";
    for (const int time : inMilliseconds) {
        const std::string digits = std::to_string(time);
        text +=
            "<CuePoint><Time>" + digits + "</Time><Type>event</Type><Name>at" + digits + "</Name></CuePoint>";
    }
    return text + "</FLVCoreCuePoints>";
}

TEST(EncodeCommand, DescribesTheSourceAndWritesTheFormatOfTheExtension)
{
    const auto source = MakeFourColours("source.mp4", {.seconds = 0.2});
    // The upper-case name shows that the extension is matched without regard to case. An empty
    // codec stands for a stream that the format does not hold.
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {"out.mp4", "h264", "aac"}, {"out.3gp", "h264", "aac"},   {"out.f4v", "h264", "aac"},
        {"OUT.MOV", "h264", "aac"}, {"out.wav", "", "pcm_s16le"}, {"out.tif", "tiff", ""}};
    for (const auto& [name, video, audio] : cases) {
        const CommandResult result = Encode(source, name);
        // The description is that of the source and so is the same for all formats, also those
        // without sound or picture. The length 00:00:00:05 is 0.2 s at 25 fps, five frames.
        EXPECT_EQ(result.output, "Video: 64x48 (1.0), 25.0 fps, Progressive, 00:00:00:05\n"
                                 "Audio: 48000 Hz, Stereo\nEncoding...\nWrote " +
                                     WorkPath(name).string() + "\n");
        EXPECT_EQ(result.errors, "");
        EXPECT_EQ(ProbeStream(WorkPath(name), "v:0")["codec_name"], video);
        EXPECT_EQ(ProbeStream(WorkPath(name), "a:0")["codec_name"], audio);
    }
}

TEST(EncodeCommand, CutsTheRangeAndStopsWhereTheSourceEnds)
{
    const auto source = MakeNumbered("source.mp4");

    // The out point is exclusive: 0.2 s is frame 5 and 0.32 s is frame 8, so 5, 6 and 7 remain.
    EXPECT_EQ(DecodeFrameNumbers(Encoded(source, "a.mp4", {"--in", "0.2", "--out", "0.32"})),
              (std::vector{5, 6, 7}));
    // From 0.92 s, frame 23, to the end of a source of 25 frames. An out point beyond the end is
    // no error.
    EXPECT_EQ(DecodeFrameNumbers(Encoded(source, "b.mp4", {"--in", "0.92", "--out", "99"})),
              (std::vector{23, 24}));
}

TEST(EncodeCommand, SizesAndCropsThePicture)
{
    struct Case
    {
        Arguments options;
        int width;
        std::string sketch;
        std::string errors;
    };
    const std::string rounded = "ortiva-encode: The frame size was rounded to ";
    // A size the codec cannot take is rounded with a note on the error output, but the exit code
    // stays 0. Cutting 31 of 64 columns leaves 33, which becomes 32. Without --crop-type what is
    // left fills the frame; type 1 blackens what is cut, and type 2 makes the frame smaller.
    const Case cases[] = {
        {{"--size", "128x96"}, 128, "RRGG/BBWW", ""},
        {{"--size", "129x97"}, 128, "RRGG/BBWW", rounded + "128x96.\n"},
        {{"--crop", "32,24,0,0"}, 64, "WWWW/WWWW", ""},
        {{"--crop", "32,0,0,0", "--crop-type", "1"}, 64, "KKGG/KKWW", ""},
        {{"--crop", "32,0,0,0", "--crop-type", "2"}, 32, "GGGG/WWWW", ""},
        {{"--crop", "31,0,0,0", "--crop-type", "2"}, 32, "GGGG/WWWW", rounded + "32x48.\n"},
    };
    const auto source = MakeFourColours("source.mp4", {.seconds = 0.04});
    for (const auto& [options, width, sketch, errors] : cases) {
        const CommandResult result = Encode(source, "out.mp4", options);
        EXPECT_EQ(result.exitCode, 0) << result.errors;
        EXPECT_EQ(result.errors, errors);
        const auto output = WorkPath("out.mp4");
        const Picture picture = DecodeFrames(output).at(0);
        EXPECT_EQ(picture.width, width);
        EXPECT_EQ(picture.Sketch(4, 2), sketch);
        // The shape of the pixels stays square even where rounding changes the frame size.
        EXPECT_EQ(ProbeStream(output, "v:0")["sample_aspect_ratio"], "1:1");
    }
}

TEST(EncodeCommand, APresetSavedByOneProcessGivesTheSameEncodeInAnotherAndAJobReport)
{
    const auto source = MakeFourColours("source.mp4", {.seconds = 0.04});
    const std::string preset = WorkPath("soft.epr");
    // Saves the settings while encoding with them, so that this output is the reference for the
    // next process.
    const auto first =
        Encoded(source, "first.mp4",
                {"--size", "96x72", "--crop", "8,6,0,0", "--blur", "9", "--save-preset", preset});
    const auto second = Encoded(source, "second.mp4", {"--preset", preset});
    // An option on the command line overrides the value from the preset.
    const auto sharp = Encoded(source, "sharp.mp4", {"--preset", preset, "--blur", "0"});

    EXPECT_EQ(DecodeFrames(second).at(0).pixels, DecodeFrames(first).at(0).pixels);
    EXPECT_TRUE(DecodeFrames(sharp).at(0).At(38, 8).IsNear(kRed));
    EXPECT_FALSE(DecodeFrames(second).at(0).At(38, 8).IsNear(kRed));
    // Searches the whole state folder, so the test does not depend on where the job report lies or
    // what it is called.
    EXPECT_THAT(OutputOf({"grep", "-rh", "FrameSize", std::getenv("XDG_STATE_HOME")}), HasSubstr("96x72"));
}

TEST(EncodeCommand, CarriesTheSourcesXMPItsTimecodeAndTheCuePointsOfTheRange)
{
    const auto source = MakeFourColours("source.mp4", {.seconds = 2});
    // Without -n exiftool takes the time format in its printed words, here 25 fps.
    OutputOf({"exiftool", "-overwrite_original", "-XMP-dc:Title=Harbour",
              "-XMP-xmpDM:StartTimecode={TimeFormat=25 fps,TimeValue=10:00:00:00}", source});
    // With the in point at 1 s in a source of 2 s, the cue at 500 falls before the range, 1500 is
    // kept, and 9000 lies after the end of the source and is reported.
    const auto cuePoints = WriteFile(WorkPath("cues.xml"), CuePointFile({500, 1500, 9000}));

    const CommandResult result =
        Encode(source, "out.f4v", {"--in", "1", "--xmp", "11", "--cue-points", cuePoints});

    EXPECT_THAT(result.errors, HasSubstr("after the end"));
    // The packet in the file and the sidecar must agree. The timecode is the source's 10:00:00:00
    // moved on by the in point of one second.
    for (const char* const name : {"out.f4v", "out.xmp"}) {
        EXPECT_THAT(result.output, HasSubstr(name));
        EXPECT_EQ(OutputOf({"exiftool", "-s3", "-XMP:Title", "-StartTimecodeTimeValue", "-TracksMarkersName",
                            WorkPath(name)}),
                  "Harbour\n10:00:01:00\nat1500\n");
    }
}

/// A rate without a timecode display of its own counts frames in XMP, but keeps its label in the track.
TEST(EncodeCommand, GoesOnFromATimecodeThatOnlyTheContainerHoldsAtAnyRate)
{
    // The in point of 0.11 s is rounded down to a frame: 3.3 at 29.97 fps gives 3. Drop-frame
    // counting skips labels 00 and 01 at the new minute, so three frames after 01:00:59;29 comes
    // 01:01:00;04, and without dropping 01:01:00:02. At 48 fps one hour is 172800 frames, and 5
    // more give 172805. 15000/1001 counts with the nominal 15: 54000 + 1.
    const struct
    {
        std::string rate, timecode, xmp, track;
    } cases[] = {{"30000/1001", "01:00:59;29", "29.97 fps (drop)\n01;01;00;04\n", "01:01:00;04"},
                 {"30000/1001", "01:00:59:29", "29.97 fps (non-drop)\n01:01:00:02\n", "01:01:00:02"},
                 {"24000/1001", "10:00:00:00", "23.976 fps\n10:00:00:02\n", "10:00:00:02"},
                 {"12", "01:00:00:00", "Unknown (Frames)\n43201\n", "01:00:00:01"},
                 {"48", "01:00:00:00", "Unknown (Frames)\n172805\n", "01:00:00:05"},
                 {"120", "01:00:00:00", "Unknown (Frames)\n432013\n", "01:00:00:013"},
                 {"15000/1001", "01:00:00:00", "Unknown (Frames)\n54001\n", "01:00:00:01"}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.rate);
        const auto source = MakeFourColours(
            "source.mov", {.rate = each.rate, .seconds = 0.3, .options = "-timecode " + each.timecode});
        const auto output = Encoded(source, "out.mp4", {"--in", "0.11"});
        EXPECT_EQ(
            OutputOf({"exiftool", "-s3", "-StartTimecodeTimeFormat", "-StartTimecodeTimeValue", output}),
            each.xmp);
        // The frame field grows to three digits at 120 fps, as in 01:00:00:013.
        EXPECT_EQ(ProbeStream(output, "v:0")["TAG:timecode"], each.track);
    }
}

TEST(EncodeCommand, EncodesASourceWhoseOwnXMPIsDamaged)
{
    const auto source = MakeFourColours("source.mp4", {.seconds = 0.04});
    OutputOf({"exiftool", "-overwrite_original", "-XMP-dc:Title=Harbour", source});
    std::string bytes = ReadFile(source);
    // One character replaces one character, so the positions stored in the MP4 stay right and just
    // the XML is broken. If the title is not found, replace throws and the test fails.
    WriteFile(source, bytes.replace(bytes.find("Harbour"), 1, "<"));

    EXPECT_EQ(DecodeFrames(Encoded(source, "out.mp4")).at(0).Sketch(), "RG/BW");
}

/// A packet with these properties, written by hand: the refusals of the reader are what is tested.
std::string HandMadePacket(std::string_view inProperties)
{
    // All properties go into one rdf:Description with the prefixes dc and own already declared.
    // Nothing is escaped, since the callers want to pass in broken text.
    return "<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF "
           "xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>"
           "<rdf:Description rdf:about='' xmlns:dc='http://purl.org/dc/elements/1.1/' "
           "xmlns:own='http://example.org/own/'>" +
           std::string(inProperties) + "</rdf:Description></rdf:RDF></x:xmpmeta>";
}

/// Fields as attributes of one struct, each named apart.
std::string ManyAttributes(std::size_t inCount)
{
    // The names run from a0 upwards, so no attribute occurs twice and the count is what gets
    // refused.
    std::string fields;
    for (std::size_t i = 0; i < inCount; ++i)
        fields += " own:a" + std::to_string(i) + "='v'";
    return "<own:s><rdf:Description" + fields + "/></own:s>";
}

// Wraps a leaf in the given number of structs. Nested(64) is refused at the leaf, so 64 structs
// around it are just too many.
std::string Nested(int inLevels)
{
    return inLevels == 0 ? "<own:leaf>x</own:leaf>"
                         : "<own:n rdf:parseType='Resource'>" + Nested(inLevels - 1) + "</own:n>";
}

/// What the application's log gives as the reason why the source's XMP was left out, each time it did.
std::vector<std::string> ReasonsForLeavingOut()
{
    // Reads the whole log, so entries of earlier encodes in the same test are returned as well. A
    // missing log gives an empty list.
    constexpr std::string_view kLeftOut = "The source's XMP is left out: ";
    std::ifstream log(fs::path(std::getenv("XDG_STATE_HOME")) / "Vantrel/Kovador/Kovador.log");
    std::vector<std::string> reasons;
    for (std::string line; std::getline(log, line);) {
        if (const std::size_t found = line.find(kLeftOut); found != std::string::npos)
            reasons.push_back(line.substr(found + kLeftOut.size()));
    }
    return reasons;
}

TEST(EncodeCommand, SaysWhyASourcePacketIsLeftOutAndEncodesWithoutIt)
{
    // Long enough to exceed the reader's limit for a namespace URI, while the XML around it stays
    // well-formed.
    const std::string longURI = "http://example.org/" + std::string(1100, 'u') + "/";
    // The document type is refused in the same words as broken XML, although XML itself permits
    // one. The bytes E9 and C3 28 are not valid UTF-8, and XML 1.0 has no place for character 1.
    // 8193 attributes are one more than the limit, and the last packet opens an element that is
    // never closed.
    const std::pair<std::string, std::string> cases[] = {
        {"<?xml version='1.0'?><!DOCTYPE x:xmpmeta>" + HandMadePacket(""), "not well-formed XML"},
        {HandMadePacket("<dc:title rdf:parseType='Literal'><b>x</b></dc:title>"), "parse type"},
        {HandMadePacket("<dc:title rdf:parseType='Collection'><own:a/></dc:title>"), "parse type"},
        {HandMadePacket("<dc:format>a</dc:format><dc:format>b</dc:format>"), "\"format\" has two values"},
        {HandMadePacket("<dc:format>caf\xE9</dc:format>"), "not well-formed XML"},
        {HandMadePacket("<dc:format>\xC3\x28</dc:format>"), "not well-formed XML"},
        {HandMadePacket(std::string("<dc:format>a\0b</dc:format>", 27)), "not well-formed XML"},
        {HandMadePacket("<dc:format>&#x1;</dc:format>"), "not well-formed XML"},
        {HandMadePacket("<u:p xmlns:u='" + longURI + "'>v</u:p>"), "namespace URI is too long"},
        {HandMadePacket(Nested(64)), "\"leaf\" is nested too deeply"},
        {HandMadePacket(ManyAttributes(8193)), "more than 8192 attributes"},
        {"<x:xmpmeta xmlns:x='adobe:ns:meta/'>" + HandMadePacket(""), "not well-formed XML"},
    };
    for (const auto& [packet, reason] : cases) {
        SCOPED_TRACE(reason);
        // The log grows from case to case, so a case is judged by the one entry it adds; two
        // entries for one packet would also fail.
        const std::size_t before = ReasonsForLeavingOut().size();
        const fs::path output = Encoded(MakeSoundWithPacket("source.wav", packet), "out.wav");
        const std::vector<std::string> reasons = ReasonsForLeavingOut();
        ASSERT_EQ(reasons.size(), before + 1);
        EXPECT_THAT(reasons.back(), testing::AllOf(HasSubstr(reason), testing::EndsWith(".")));
        // The output still gets a packet of its own, without anything taken over from the source.
        EXPECT_THAT(ReadFile(output), HasSubstr("xmpMM:InstanceID"));
    }
}

TEST(EncodeCommand, SaysThatASourcePacketBeyondTheLargestIsLeftOut)
{
    // One byte more than 256 MiB. The packet itself is valid, so its size is the only cause for
    // refusal.
    const fs::path source = MakeSoundWithPacket("source.wav", HandMadePacket(""), (256 << 20) + 1);

    Encoded(source, "out.wav");

    // Comparing the whole list also shows that no second reason was logged.
    EXPECT_EQ(ReasonsForLeavingOut(), std::vector<std::string>{"The file's packet is too large."});
}

TEST(EncodeCommand, ACropShowsExactlyTheSourcePixelsThatItLeaves)
{
    // Each pixel tells its column by its red and its line by its green.
    const auto source =
        MakeMedia("numbered.png", "-f lavfi -i color=s=64x48,format=rgb24,geq=r='4*X':g='4*Y':b=128 "
                                  "-frames 1");
    // TIFF keeps odd sizes and exact values, so a crop of a single column can be checked. Where a
    // size is given it equals what the crop leaves, and fitting must then scale nothing.
    const struct
    {
        const char* amounts;
        const char* type;
        const char* size;
    } cases[] = {
        {"1,0,0,0", "2", nullptr}, {"0,0,1,0", "2", nullptr}, {"0,1,0,0", "2", nullptr},
        {"2,3,1,0", "2", nullptr}, {"3,0,0,0", "2", nullptr}, {"1,0,0,0", "0", "63x48"},
        {"0,1,0,0", "0", "64x47"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(std::string(each.amounts) + " type " + each.type);
        Arguments options = {"--crop", each.amounts, "--crop-type", each.type};
        if (each.size)
            options.insert(options.end(), {"--size", each.size});
        int left = 0, top = 0, right = 0, bottom = 0;
        std::sscanf(each.amounts, "%d,%d,%d,%d", &left, &top, &right, &bottom);

        const Picture picture = DecodeFrames(Encoded(source, "out.tif", options)).at(0);
        ASSERT_EQ(std::pair(picture.width, picture.height), std::pair(64 - left - right, 48 - top - bottom));
        for (const auto& [x, y] : {std::pair(0, 0), std::pair(picture.width - 1, picture.height - 1)}) {
            EXPECT_EQ(picture.At(x, y), (Colour{4 * (x + left), 4 * (y + top), 128})) << x << ',' << y;
        }
    }
}

TEST(EncodeCommand, SaysWhatIsWrongAndWritesNothing)
{
    const std::string source = MakeFourColours("source.mp4", {.seconds = 0.2});
    const std::string garbage = WriteFile(WorkPath("garbage.txt"), "neither media nor XML");
    // Two cue points at the same time are refused.
    const std::string twins = WriteFile(WorkPath("twins.xml"), CuePointFile({40, 40}));
    const std::string wavePreset = WorkPath("wave.epr");
    // A preset that belongs to another format than the MP4 below.
    Encoded(source, "sound.wav", {"--save-preset", wavePreset});
    const std::string sourceBytes = ReadFile(source);
    // Ends the file 100 bytes after the name of its last moov box, so the index is incomplete.
    const std::string cut =
        WriteFile(WorkPath("cut.mp4"), sourceBytes.substr(0, sourceBytes.rfind("moov") + 100));
    std::string damagedBytes = sourceBytes;
    damagedBytes.at(sourceBytes.find("mdat") + 4) ^= 0x55; // the length of the first picture's first unit
    const std::string damaged = WriteFile(WorkPath("damaged.mp4"), damagedBytes);
    const std::string tall = MakeMedia("tall.png", "-f lavfi -i color=s=16x16384 -frames 1");
    // Taken after all inputs are written, so that each refused encode can be held to leaving
    // nothing behind.
    const std::ptrdiff_t files = CountWorkFiles();

    struct Case
    {
        std::string source;
        std::string output;
        Arguments options;
        int exitCode;
        std::string message;
    };
    // Exit code 2 stands for a command line that is refused as such, including options that name
    // the same file twice. Exit code 1 is for what shows later, when the source, a preset or cue
    // points are read, when settings are applied to the encoder or when the output is created.
    const Case cases[] = {
        {"missing.mp4", "out.mp4", {}, 1, "missing.mp4: Could not open source file."},
        {garbage, "out.mp4", {}, 1, "The file format is not supported."},
        {cut, "out.mp4", {}, 1, "cut.mp4: The source file appears to be corrupted."},
        {damaged, "out.mp4", {}, 1, "damaged.mp4: Error while decompressing the source file."},
        {tall, "out.mp4", {}, 1, "tall.png: The source compression type is not supported."},

        {source, "no/folder.mp4", {}, 1, "folder.mp4: Error compiling movie."},
        {source, "out.mp4", {"--in", "5"}, 1, "The source ends before that."},
        {source, "out.mp4", {"--crop", "32,0,32,0"}, 1, "Nothing of the picture is left."},
        {source, "out.mp4", {"--size", "99999x48"}, 1, "does not allow this frame size"},
        {source, "out.wav", {"--size", "64x48"}, 1, "The output has no picture."},
        {source, "out.mp4", {"--preset", garbage}, 1, garbage},
        {source, "out.mp4", {"--preset", wavePreset}, 1, wavePreset},
        {source, "out.mp4", {"--cue-points", garbage}, 1, garbage},
        {source, "out.mp4", {"--cue-points", twins}, 1, twins},
        {source, "out.mp4", {"--save-preset", source}, 2, "--save-preset: It is the file of SOURCE"},
        {source,
         "out.mp4",
         {"--save-preset", WorkPath("out.mp4")},
         2,
         "--save-preset: It names the same file"},
        {source, "out.avi", {}, 2, "out.avi"},
        {source, "out.mp4", {"--out", "0"}, 2, "--out"},
        {source, "out.mp4", {"--size", "64x"}, 2, "--size"},
        {source, "out.mp4", {"--blur", "nan"}, 2, "--blur"},
        {source, "out.mp4", {"--xmp", "16"}, 2, "--xmp"},
        {source, "out.mp4", {"--xmp", "99"}, 2, "--xmp"},
    };
    for (const Case& test : cases) {
        const CommandResult result = Encode(test.source, test.output, test.options);
        EXPECT_EQ(result.exitCode, test.exitCode) << test.message;
        EXPECT_THAT(result.errors, HasSubstr(test.message));
        EXPECT_EQ(CountWorkFiles(), files) << test.message;
    }
    // Two cases name the source or the output as the preset to save, so the source's bytes are
    // compared too.
    EXPECT_EQ(ReadFile(source), sourceBytes);
}

/// Each case plants something at the sidecar's name first.
TEST(EncodeCommand, ASidecarReplacesNoFileOfTheJobsOrALinksTargetAndSaysWhatItDidNotWrite)
{
    const auto source = MakeFourColours("source.mp4", {.seconds = 0.04});
    const std::string sidecar = WorkPath("out.xmp");
    // The target of the link lies in a folder of its own and must keep its content while the link
    // is replaced.
    const std::string victim = WriteFile(WorkPath("outside/victim"), "kept");
    const std::string unwritten = "ortiva-encode: " + sidecar + ": The XMP sidecar could not be written.\n";
    struct Case
    {
        std::string name;
        std::function<void()> plant;
        Arguments options;
        bool isWritten;
    };
    // A link gives way to a real file. A preset that the same job saves keeps its place, and a
    // folder cannot be replaced; in both cases the sidecar is left out.
    const Case cases[] = {
        {"a link", [&] { fs::create_symlink(victim, sidecar); }, {}, true},
        {"the preset", [] {}, {"--save-preset", sidecar}, false},
        {"a folder", [&] { fs::create_directory(sidecar); }, {}, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Clears what the previous case left. For a link this removes the link and not the file it
        // points to.
        fs::remove_all(sidecar);
        test.plant();
        const std::string planted = fs::is_regular_file(sidecar) ? ReadFile(sidecar) : "";
        Arguments options = test.options;
        options.insert(options.end(), {"--xmp", "11"});

        const CommandResult result = Encode(source, "out.mp4", options);

        // A sidecar that could not be written is reported but does not make the encode fail.
        EXPECT_EQ(result.exitCode, 0) << result.errors;
        EXPECT_EQ(ReadFile(victim), "kept");
        EXPECT_EQ(result.output.find("Wrote " + sidecar) != std::string::npos, test.isWritten);
        EXPECT_EQ(result.errors.find(unwritten) != std::string::npos, !test.isWritten) << result.errors;
        if (test.isWritten) {
            EXPECT_FALSE(fs::is_symlink(sidecar));
            EXPECT_THAT(ReadFile(sidecar), HasSubstr("<x:xmpmeta"));
        } else if (test.name == "the preset") {
            // The file at the sidecar's name is the preset, which shows that the XMP did not
            // overwrite it.
            EXPECT_THAT(ReadFile(sidecar), HasSubstr("<PresetName"));
        } else if (!planted.empty()) {
            EXPECT_EQ(ReadFile(sidecar), planted);
        }
    }
}

/// Each by whatever name or link reaches it.
TEST(EncodeCommand, NoFileThatTheJobReadsBecomesOneThatItWrites)
{
    const std::string source = MakeFourColours("source.mp4", {.seconds = 0.04});
    // The preset and the cue points carry the extension mp4 so that they can be named as OUTPUT
    // without being refused for their format.
    const std::string preset = WorkPath("preset.mp4");
    Encoded(source, "first.mp4", {"--save-preset", preset});
    const std::string cues = WriteFile(WorkPath("cues.mp4"), CuePointFile({0}));
    const std::string cuesAsSidecar = WriteFile(WorkPath("out.xmp"), CuePointFile({0}));
    // The same cue points under two more names. The hard link has no path to resolve, so it is
    // recognised only by comparing the files themselves.
    fs::create_symlink(cues, WorkPath("link.xml"));
    fs::create_hard_link(cues, WorkPath("hard.mp4"));
    // A source whose name is also that of the sidecar of clip.mp4.
    fs::copy_file(source, WorkPath("clip.xmp"));
    const std::ptrdiff_t files = CountWorkFiles();

    struct Case
    {
        std::string source;
        std::string output;
        Arguments options;
        std::string message;
    };
    const std::string sidecar = "The XMP sidecar " + WorkPath("out.xmp").string();
    const std::string clipSidecar = "The XMP sidecar " + WorkPath("clip.xmp").string();
    const Case cases[] = {
        {source, "source.mp4", {}, "OUTPUT: It is the file of SOURCE, which the job reads."},
        {source, "cues.mp4", {"--cue-points", cues}, "OUTPUT: It is the file of --cue-points"},
        {source, "./cues.mp4", {"--cue-points", cues}, "OUTPUT: It is the file of --cue-points"},
        {source,
         "cues.mp4",
         {"--cue-points", WorkPath("link.xml")},
         "OUTPUT: It is the file of --cue-points"},
        {source, "hard.mp4", {"--cue-points", cues}, "OUTPUT: It is the file of --cue-points"},
        {source, "preset.mp4", {"--preset", preset}, "OUTPUT: It is the file of --preset"},
        {source,
         "out.mp4",
         {"--save-preset", cues, "--cue-points", cues},
         "--save-preset: It is the file of --cue-points"},
        {source,
         "out.mp4",
         {"--cue-points", cuesAsSidecar, "--xmp", "11"},
         sidecar + ": It is the file of --cue-points"},
        {source,
         "out.mp4",
         {"--preset", preset, "--save-preset", preset},
         "--save-preset: It is the file of --preset"},
        {WorkPath("clip.xmp"), "clip.mp4", {"--xmp", "11"}, clipSidecar + ": It is the file of SOURCE"},
    };
    // The comparison at the end covers the files that the cases name both for reading and for
    // writing.
    const std::string before[] = {ReadFile(source), ReadFile(preset), ReadFile(cues),
                                  ReadFile(cuesAsSidecar)};
    for (const Case& test : cases) {
        const CommandResult result = Encode(test.source, test.output, test.options);
        // The refusal has to come before anything is opened for writing; otherwise the input would
        // already be lost when the message appears.
        EXPECT_EQ(result.exitCode, 2) << test.message;
        EXPECT_THAT(result.errors, HasSubstr("ortiva-encode: " + test.message));
        EXPECT_EQ(CountWorkFiles(), files) << test.message;
    }
    const std::string after[] = {ReadFile(source), ReadFile(preset), ReadFile(cues), ReadFile(cuesAsSidecar)};
    EXPECT_TRUE(std::ranges::equal(before, after));
    // The link must not have been replaced by a file either.
    EXPECT_TRUE(fs::is_symlink(WorkPath("link.xml")));
}

TEST(EncodeCommand, AnEarlierSidecarGoesWithTheOutputThatItDescribed)
{
    const auto source = MakeFourColours("source.mp4", {.seconds = 0.04});
    const auto instanceOf = [](const fs::path& inFile) {
        return OutputOf({"exiftool", "-s3", "-XMP:InstanceID", inFile});
    };
    // The first encode leaves a sidecar, which the second has to replace. A new InstanceID marks
    // each encode, so equal identifiers prove that output and sidecar come from the same one.
    const auto output = Encoded(source, "out.mp4", {"--xmp", "11"});
    const std::string first = instanceOf(output);
    EXPECT_THAT(Encode(source, "out.mp4", {"--xmp", "11"}).output,
                HasSubstr("Wrote " + WorkPath("out.xmp").string()));
    EXPECT_NE(instanceOf(output), first);
    EXPECT_EQ(instanceOf(WorkPath("out.xmp")), instanceOf(output));

    // With the debug switch, no XMP at all is written.
    const CommandResult result = RunCommand(
        {"env", "ORTIVA_DEBUG=KOV.Ortiva.NoXMP", ORTIVA_ENCODE, source, output.string(), "--xmp", "11"});

    EXPECT_EQ(result.exitCode, 0) << result.errors;
    EXPECT_THAT(result.errors,
                HasSubstr(WorkPath("out.xmp").string() + ": The XMP sidecar could not be written."));
    // The sidecar of the previous encode must go, since it would describe a file that no longer
    // exists. What remains is the source and the output.
    EXPECT_FALSE(fs::exists(WorkPath("out.xmp")));
    EXPECT_EQ(CountWorkFiles(), 2);
}

TEST(EncodeCommand, MemoryThatRunsOutIsNoDamagedSource)
{
    if (ORTIVA_SANITIZED)
        GTEST_SKIP() << "a sanitizer reserves more address space than any of these limits";
    const std::string source = MakeFourColours("source.mp4", {.seconds = 0.2});
    int shortages = 0;
    // Tries 23 limits from 128 to 1536 MB, because the point where memory runs out depends on the
    // system. The test needs a shortage at one of them at least.
    for (int megabytes = 128; megabytes <= 1536; megabytes += 64) {
        SCOPED_TRACE(megabytes);
        // The shell's ulimit -v counts in KiB.
        const std::string limit = "ulimit -v " + std::to_string(megabytes * 1024);
        // The program becomes $0 and its arguments $@, so paths need no quoting. With exec it
        // replaces the shell, and the exit code is its own.
        const CommandResult result = RunCommand(
            {"sh", "-c", limit + " && exec \"$0\" \"$@\"", ORTIVA_ENCODE, source, WorkPath("out.mp4")});
        // Below some limit the dynamic loader fails before the program runs, which tells nothing
        // about its handling of memory.
        const bool didNotStart =
            result.errors.find("error while loading shared libraries") != std::string::npos;
        if (result.exitCode == 0 || didNotStart)
            continue;
        ++shortages;
        EXPECT_EQ(result.exitCode, 1) << result.errors;
        EXPECT_THAT(result.errors,
                    testing::AnyOf(HasSubstr("Out of memory."), HasSubstr("Insufficient memory")));
        // Counts on shortages coming at the lower limits first, since a successful run leaves
        // out.mp4 in place for the limits after it.
        EXPECT_FALSE(fs::exists(WorkPath("out.mp4")));
    }
    EXPECT_GT(shortages, 0) << "no limit was low enough";
}

TEST(EncodeCommand, AnInterruptAbortsAndLeavesTheEarlierFile)
{
    const auto output = WriteFile(WorkPath("out.mp4"), "earlier");
    // The source is so long that the job is still running when the signal arrives.
    Command command({ORTIVA_ENCODE, "Synthetic:Bars:86400", output});
    // Waiting for this text makes sure that the signal meets the encode and not the start of the
    // program.
    ASSERT_TRUE(command.WaitForOutput("Encoding"));

    command.Signal(SIGINT);

    // 128 plus the number of SIGINT, 2, as shells report an interrupted command.
    EXPECT_EQ(command.Wait().exitCode, 130);
    EXPECT_EQ(ReadFile(output), "earlier");
    // Just the earlier file remains, so the aborted job removed its temporary.
    EXPECT_EQ(CountWorkFiles(), 1);
}

TEST(EncodeCommand, TheEnvironmentTurnsTracingAndDebugSwitchesOn)
{
    // The env command sets both variables for this one process, so the test's own environment and
    // later tests are not affected.
    const CommandResult result = RunCommand({"env", "ORTIVA_TRACE=Ortiva=6", "ORTIVA_DEBUG=KOV.Ortiva.NoXMP",
                                             ORTIVA_ENCODE, "Synthetic:Bars:0.1", WorkPath("out.wav")});

    EXPECT_THAT(result.errors, HasSubstr("> <Ortiva> <6> Quarzel Exporter has been started.\n"));
    EXPECT_THAT(ReadFile(WorkPath("out.wav")), testing::Not(HasSubstr("xpacket")));
}

TEST(EncodeCommand, HandsItsOutputToTheDevicePreviewApplicationBeforeItExitsOrSaysThatItCouldNot)
{
    const auto source = MakeFourColours("source.mp4", {.seconds = 0.2});
    // Has to run before the installer file is written, while no application is registered. The
    // finished encode still counts as a success, and the space in the name must come through in
    // the message.
    const CommandResult unheard = Encode(source, "nothing installed.3gp", {"--device-preview"});
    EXPECT_EQ(unheard.exitCode, 0);
    EXPECT_EQ(unheard.errors, "ortiva-encode: " + WorkPath("nothing installed.3gp").string() +
                                  ": Not handed to the device preview: no device-preview application is "
                                  "installed.\n");

    WriteInstallerFile(TargetSection(kPeerSpecifier));
    const CommandResult heard = Encode(source, "out.3gp", {"--device-preview"});
    EXPECT_EQ(heard.exitCode, 0);
    EXPECT_EQ(heard.errors, "");
    // Encode returns after the process has ended, so the script must have been handed over by
    // then.
    EXPECT_EQ(AwaitPeerScripts(1), std::vector{"app.emulate('" + WorkPath("out.3gp").string() + "');"});
}

} // namespace
} // namespace Testing
