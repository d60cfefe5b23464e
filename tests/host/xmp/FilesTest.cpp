/*
 * Exercises how an XMP packet is put into, replaced in and read back from movie, wave and TIFF
 * files through TXMPFiles. Put opens a file, hands over a packet and closes it; Get reads the
 * result with a fresh object, so a test sees what reached the disk and not what the writer still
 * held. Some tests start from media that the support code makes, others from small files assembled
 * out of BigEndian, LittleEndian, Box and Chunk. Further evidence comes from exiftool, a checksum
 * of the media or a comparison of raw bytes.
 */
#include "support/FullDisk.h"
#include "support/Host.h"
#include "support/Media.h"
#include "support/XMP.h"

#include <host/xmp/Files.h>

#include <gmock/gmock.h>

#include <sys/stat.h>

namespace VantrelXMP {
namespace {

using namespace Testing;
using namespace std::string_literals;
using std::filesystem::path;
using testing::HasSubstr;
using testing::Not;

constexpr const char* kHeaderFirst = "-movflags faststart";
const std::string kLongText(20'000, 'x');

// The extension picks the generator: a short sine tone for .wav, one still picture for .tif, and
// numbered media for the rest. A .tif ignores inOptions.
path MakeFile(const path& inName, const std::string& inOptions = {})
{
    if (inName.extension() == ".wav")
        return MakeMedia(inName, "-f lavfi -i sine=duration=0.2:sample_rate=8000 " + inOptions);
    if (inName.extension() == ".tif")
        return MakeMedia(inName, "-f lavfi -i testsrc=size=32x32 -frames:v 1 -update 1");
    return MakeNumbered(inName, {.seconds = 0.2, .options = inOptions});
}

// An XMP_Error from any of these steps reaches the caller, which is what the EXPECT_THROW tests
// rely on. A failed ASSERT_TRUE only leaves this function, so the calling test runs on.
void Put(const path& inFile, std::string_view inText, OpenMode inMode = OpenMode::kUpdate)
{
    TXMPMeta meta;
    meta.SetProperty(dc::kFormat, inText);
    TXMPFiles file;
    ASSERT_TRUE(file.OpenFile(Wide(inFile), inMode));
    file.PutXMP(meta);
    file.CloseFile();
}

// Folds three outcomes into one string, so that a single EXPECT_EQ tells a refused file from one
// without a packet and from one whose dc:format differs.
std::string Get(const path& inFile)
{
    TXMPFiles file;
    if (!file.OpenFile(Wide(inFile), OpenMode::kRead))
        return "not opened";
    const std::optional<TXMPMeta> meta = file.GetXMP();
    return meta ? Outline(*meta, dc::kFormat) : "no XMP";
}

// Get alone could agree with a mistake that the writer makes too, so exiftool reads the packet as
// well, and the checksum taken before the edit shows that the media still decodes alike.
void ExpectWritten(const path& inFile, const std::string& inText, const std::string& inChecksum)
{
    EXPECT_EQ(Get(inFile), inText);
    EXPECT_EQ(ReadWithExiftool(inFile)["Format"], inText);
    EXPECT_EQ(MediaChecksum(inFile), inChecksum);
}

// Fills the string from its last byte to its first, taking the lowest eight bits each time:
// BigEndian(256, 2) stores 00, shifts, then stores 01 in front of it. Bits beyond inWidth bytes
// are dropped.
std::string BigEndian(std::uint64_t inNumber, std::size_t inWidth = 4)
{
    std::string bytes(inWidth, '\0');
    for (; inWidth > 0; inNumber >>= 8)
        bytes[--inWidth] = static_cast<char>(inNumber);
    return bytes;
}

std::string LittleEndian(std::uint64_t inNumber)
{
    const std::string bytes = BigEndian(inNumber);
    return {bytes.rbegin(), bytes.rend()};
}

// The size field counts its own four bytes and the four of the type, so an empty box has size 8.
// Larger forms of the header are spelled out by the tests that need them.
std::string Box(const std::string& inType, const std::string& inContent = {})
{
    return BigEndian(8 + inContent.size()) + inType + inContent;
}

// Unlike a box, a chunk's size leaves out the header and the pad byte. Chunk("note", "odd") says 3
// but takes 12 bytes: 4 + 4 + 3 and one zero that keeps the next chunk at an even offset.
std::string Chunk(const std::string& inType, const std::string& inContent)
{
    return inType + LittleEndian(inContent.size()) + inContent + std::string(inContent.size() % 2, '\0');
}

std::string Zeros(std::size_t inCount)
{
    return std::string(inCount, '\0');
}

const std::string kQuickTimeType = Box("ftyp", "qt  " + Zeros(4));
const std::string kMP4Type = Box("ftyp", "isom" + Zeros(4));

struct Format
{
    const char* name;
    const char* options = "";
};

class EachFormat : public testing::TestWithParam<Format>
{
protected:
    // googletest builds a new fixture object for each test and parameter, so every run starts from
    // a newly made file.
    const path mFile = MakeFile(GetParam().name, GetParam().options);
};

INSTANTIATE_TEST_SUITE_P(Files, EachFormat,
                         testing::Values(Format{"a.mp4", kHeaderFirst},
                                         Format{"a.3gp", "-c:v mpeg4 -c:a aac"}, Format{"a.f4v"},
                                         Format{"front.mov", kHeaderFirst}, Format{"back.mov"},
                                         Format{"a.wav"}, Format{"large.wav", "-rf64 always"},
                                         Format{"a.tif"}),
                         [](const auto& inInfo) {
                             // Test names may hold only letters, digits and underscores, so
                             // "front.mov" becomes "front_mov". The names must also differ, which
                             // is why the two .mov entries have different stems.
                             const path name = inInfo.param.name;
                             return name.stem().string() + '_' + name.extension().string().substr(1);
                         });

TEST_P(EachFormat, APacketGrowsAndShrinksWithTheMediaIntactAndNoTraceOfTheOldOne)
{
    const std::string checksum = MediaChecksum(mFile);
    EXPECT_EQ(Get(mFile), "no XMP");

    // The texts run from 12 characters to 20,013, then 600,012 and back to 3, so the packet
    // outgrows its place twice and then leaves a long stretch to be cleared. All three earlier
    // texts contain "secret", so one search at the end covers them.
    Put(mFile, "first secret");
    Put(mFile, kLongText + "second secret");
    ExpectWritten(mFile, kLongText + "second secret", checksum);
    Put(mFile, std::string(600'000, 'x') + "third secret"); // longer than the pieces that erase it
    Put(mFile, "odd");
    ExpectWritten(mFile, "odd", checksum);
    EXPECT_THAT(ReadFile(mFile), Not(HasSubstr("secret")));
}

TEST_P(EachFormat, AFullDiskLeavesEveryByteAsItWas)
{
    Put(mFile, "old");
    const std::string before = ReadFile(mFile);
    for (const OpenMode mode : {OpenMode::kUpdate, OpenMode::kUpdateAndOptimizeLayout}) {
        // The limits are half the file's size, its exact size, and 10,000 bytes more, which is
        // half of the new text. Writing therefore fails at different stages, and the packet "old"
        // must survive each of them.
        for (const std::size_t limit :
             {before.size() / 2, before.size(), before.size() + kLongText.size() / 2}) {
            const FullDisk disk(limit);
            EXPECT_THROW(Put(mFile, kLongText, mode), XMP_Error);
            // Compared inside EXPECT_TRUE, because EXPECT_EQ would print both binary files on
            // failure.
            EXPECT_TRUE(ReadFile(mFile) == before);
        }
    }
    // The default-made iterator marks the end of the directory, so this counts its entries:
    // nothing but the test file may remain after the six failed attempts.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(WorkPath()), {}), 1);
}

TEST(Files, AFullDiskGivesBackTheRoomThatThePacketFilledZerosAndAll)
{
    // The room is longer than the pieces in which its old bytes are kept, and has other bytes among its
    // zeros.
    const std::string room = Zeros(300'000) + "kept" + Zeros(300'000) + "also";
    const path sound = WriteFile(WorkPath("a.wav"),
                                 Chunk("RIFF", "WAVE" + Chunk("data", "the media") + Chunk("JUNK", room)));
    const std::string before = ReadFile(sound);
    const FullDisk disk(before.size());
    // The room is 600,008 bytes, less than the 700,000 of the text alone, so the file would have
    // to grow past its present size, which is the limit. What had been overwritten by then must
    // come back, "kept" and "also" included.
    EXPECT_THROW(Put(sound, std::string(700'000, 'x')), XMP_Error);
    EXPECT_TRUE(ReadFile(sound) == before);
}

TEST(Files, WhatExiftoolWroteIsReadAndReplacedWhateverTheFileIsCalled)
{
    for (const char* const name : {"a.mp4", "a.mov", "a.tif"}) {
        const path file = MakeFile(name);
        OutputOf({"exiftool", "-overwrite_original", "-XMP-dc:Format=theirs", file});
        const path renamed = WorkPath("renamed.dat");
        // The new extension fits none of the formats, so the file must be recognised by its
        // content. From the second pass on, the rename replaces the file left by the pass before.
        std::filesystem::rename(file, renamed);
        EXPECT_EQ(Get(renamed), "theirs") << name;
        Put(renamed, "ours");
        EXPECT_EQ(ReadWithExiftool(renamed)["Format"], "ours") << name;
    }
}

TEST(Files, AnythingElseDoesNotOpen)
{
    mkfifo(WorkPath("pipe.mp4").c_str(), S_IRWXU);
    // The cases include a directory, a pipe, an empty file, a bare packet, a file type box with no
    // "moov" after it, and a RIFF file of another form than "WAVE". Opening a pipe for reading
    // normally waits for a writer, so a plain open would hang the test here.
    for (const path& file :
         {WorkPath("missing.mp4"), WorkPath(), WorkPath("pipe.mp4"), WriteFile(WorkPath("empty.mp4"), ""),
          WriteFile(WorkPath("text.mov"), MakePacket("")), WriteFile(WorkPath("headless.mp4"), kMP4Type),
          WriteFile(WorkPath("a.wav"), Chunk("RIFF", "AVI "))})
        EXPECT_EQ(Get(file), "not opened") << file;
}

TEST(Files, OnlyCloseFileCommitsThePendingPacket)
{
    const path movie = WriteFile(WorkPath("a.mp4"), kMP4Type + Box("moov"));
    TXMPMeta meta;
    meta.SetProperty(dc::kFormat, "pending");
    {
        TXMPFiles file;
        ASSERT_TRUE(file.OpenFile(Wide(movie), OpenMode::kRead));
        EXPECT_FALSE(file.CanPutXMP(meta));
        EXPECT_THROW(file.PutXMP(meta), XMP_Error);

        // The same object is opened again with no CloseFile in between, this time for writing.
        ASSERT_TRUE(file.OpenFile(Wide(movie), OpenMode::kUpdate));
        file.PutXMP(meta);
        // The object already answers with the packet it was given, although the file does not hold
        // it yet. Leaving the scope without CloseFile must then discard it.
        EXPECT_EQ(file.GetXMP().value().GetProperty(dc::kFormat), "pending");
    }
    EXPECT_EQ(Get(movie), "no XMP");
}

TEST(Files, ReservedSpaceIsUsedHoweverLittleOfItIsLeftOver)
{
    const std::string media = "the media";
    const std::string room = Zeros(400);
    // The room lies behind the media in the first file and in front of it in the others. The
    // "udta" box of the second also holds a neighbour, "kept", and ends in four zero bytes.
    const std::string files[] = {
        kMP4Type + Box("moov") + Box("mdat", media) + Box("free", room),
        kQuickTimeType + Box("moov", Box("udta", Box("name", "kept") + Zeros(4)) + Box("trak")) +
            Box("free", room) + Box("mdat", media),
        Chunk("RIFF", "WAVE" + Chunk("JUNK", room) + Chunk("data", media)),
    };
    for (const std::string& bytes : files) {
        // Lengths 1 to 79 shrink what is left of the 400 bytes one byte at a time, passing through
        // remainders too small for the 8-byte header of a box or chunk.
        for (std::string text = "x"; text.size() < 80; text += 'x') {
            const path file = WriteFile(WorkPath("file"), bytes);
            Put(file, text);
            const std::string written = ReadFile(file);
            // The media must stay at its old offset, or positions stored elsewhere in a file would
            // be wrong. Where "kept" does not occur, both searches on the next line return npos
            // and agree.
            EXPECT_EQ(written.find(media), bytes.find(media));
            EXPECT_EQ(written.find("kept"), bytes.find("kept"));
            // Only the one-letter text is required to fit without the file changing size; longer
            // ones may outgrow the room.
            EXPECT_TRUE(written.size() == bytes.size() || text.size() > 1);
            EXPECT_EQ(Get(file), text);
            EXPECT_NO_THROW(Put(file, kLongText)) << "a damaged structure would be refused";
        }
    }
}

TEST(Files, AQuickTimeHeaderStaysInFrontOnlyWhenTheLayoutIsToBeOptimized)
{
    const path source = MakeFile("source.mov", kHeaderFirst);
    const std::string checksum = MediaChecksum(source);
    for (const OpenMode mode : {OpenMode::kUpdate, OpenMode::kUpdateAndOptimizeLayout}) {
        const path movie = WriteFile(WorkPath("a.mov"), ReadFile(source));
        Put(movie, kLongText, mode);
        ExpectWritten(movie, kLongText, checksum);
        const std::string bytes = ReadFile(movie);
        // The long packet does not fit where the header stands. With kUpdate the first "moov" must
        // then be found behind the media, and with the optimizing mode still in front of it; the
        // checksum holds in both cases.
        EXPECT_EQ(bytes.find("moov") < bytes.find("mdat"), mode == OpenMode::kUpdateAndOptimizeLayout);
    }
}

TEST(Files, MediaBoxesWithALargeSizeOrNoneAreSteppedOver)
{
    for (const char* const name : {"a.mp4", "a.mov"}) {
        const path movie = MakeFile(name, kHeaderFirst);
        const std::string checksum = MediaChecksum(movie);
        const std::string bytes = ReadFile(movie);
        // The muxer leaves an empty box in front of the media, for the day that it needs a large size.
        const std::size_t begin = bytes.find("mdat") - 12;
        // The 12 bytes stepped back are the empty 8-byte box and the size field before "mdat", so
        // 16 bytes are replaced. Both new headers are 16 bytes long, which leaves the media and
        // its stored offsets in place. A size of 1 announces an 8-byte size after the type; a size
        // of 0 means that the box runs to the end of the file, so a box simply appended would
        // count as media.
        for (const std::string& header : {BigEndian(1) + "mdat" + BigEndian(bytes.size() - begin, 8),
                                          Box("free") + BigEndian(0) + "mdat"}) {
            WriteFile(movie, std::string(bytes).replace(begin, header.size(), header));
            Put(movie, "text");
            ExpectWritten(movie, "text", checksum);
        }
    }
}

TEST(Files, OffsetsOfBothWidthsFollowMediaThatIsMoved)
{
    const auto movieWith = [](std::uint64_t inChunk) {
        // One 8-byte number supplies two 4-byte fields: zero for version and flags, then an entry
        // count of 1.
        const std::string oneEntry = BigEndian(1, 8);
        return Box("stbl", Box("stco", oneEntry + BigEndian(inChunk)) +
                               Box("co64", oneEntry + BigEndian(inChunk, 8)));
    };
    const auto make = [&](std::uint64_t inChunk) {
        return kQuickTimeType + Box("moov", Box("trak", Box("mdia", Box("minf", movieWith(inChunk))))) +
               Box("mdat", "the media");
    };
    // The offset fields have fixed widths, so make(0) is as long as the final file and shows where
    // the media will be: 16 bytes of type, 84 of "moov" and 8 of header put it at 108.
    const path movie = WriteFile(WorkPath("a.mov"), make(make(0).find("the media")));
    Put(movie, "text", OpenMode::kUpdateAndOptimizeLayout);
    const std::string bytes = ReadFile(movie);
    // Searching for the whole rebuilt table checks that the 4-byte and the 8-byte entry both moved
    // to the new position and that the sizes around them stayed right.
    EXPECT_THAT(bytes, HasSubstr(movieWith(bytes.find("the media"))));
}

TEST(Files, APacketIsAppendedBeyondFourGigabytes)
{
    constexpr std::uint64_t kMediaSize = 5ULL << 30;
    for (const std::string& type : {kMP4Type, kQuickTimeType}) {
        const std::string front = type + Box("moov");
        const path movie =
            WriteFile(WorkPath("sparse"), front + BigEndian(1) + "mdat" + BigEndian(kMediaSize, 8));
        // The box claims 5,368,709,120 bytes, more than 32 bits can count. Extending the file to
        // match leaves a hole instead of writing the data, on file systems that support this.
        std::filesystem::resize_file(movie, front.size() + kMediaSize);
        Put(movie, "far");
        EXPECT_EQ(Get(movie), "far");
    }
}

TEST(Files, AWaveFileThatEndsOnAnOddChunkGetsItsPadByte)
{
    const std::string chunks = "WAVE" + Chunk("note", "odd") + "data" + LittleEndian(3) + "abc";
    const path wave = WriteFile(WorkPath("a.wav"), "RIFF" + LittleEndian(chunks.size()) + chunks);
    Put(wave, "text");
    const std::string bytes = ReadFile(wave);
    // The chunks take 27 bytes after the 8-byte RIFF header and end at the odd offset 35, so a
    // zero must come before the new chunk. The s suffix keeps that zero from ending the literal.
    EXPECT_TRUE(bytes.starts_with("RIFF" + LittleEndian(bytes.size() - 8) + chunks + "\0_PMX"s));
    EXPECT_EQ(Get(wave), "text");
}

TEST(Files, ABigEndianTiffKeepsItsTagsInOrderAndItsNextPage)
{
    const auto entry = [](int inTag) {
        return BigEndian(inTag, 2) + BigEndian(3, 2) + BigEndian(1) + "val.";
    };
    const path tiff = WriteFile(WorkPath("a.tif"), "MM\0*"s + BigEndian(8) + BigEndian(2, 2) + entry(256) +
                                                       entry(33432) + "nextodd");
    Put(tiff, "text");
    EXPECT_EQ(Get(tiff), "text");
    // Tag 700, which holds XMP in a TIFF, must stand between 256 and 33432 because entries are
    // sorted by tag. The count rises from 2 to 3, and the four bytes "next", in the place of the
    // next page's offset, must still follow the last entry at the end of the file.
    EXPECT_THAT(ReadFile(tiff), AllOf(HasSubstr(BigEndian(3, 2) + entry(256) + BigEndian(700, 2)),
                                      testing::EndsWith(entry(33432) + "next")));
}

TEST(Files, ADamagedFileIsReadAsFarAsItGoesButNeverWritten)
{
    for (const std::string& start :
         {kMP4Type + Box("moov") + Box("free", Zeros(999)) + Box("mdat", Zeros(99)),
          kQuickTimeType + Box("moov") + Box("free", Zeros(999)) + Box("mdat", Zeros(99)),
          Chunk("RIFF", "WAVE" + Chunk("JUNK", Zeros(999)) + Chunk("data", Zeros(99)))}) {
        const path file = WriteFile(WorkPath("file"), start);
        Put(file, "old");
        // With the packet in the 999-byte room, the cut takes the last 10 bytes of the media box
        // or chunk, whose size still promises 99. Reading need not go that far, but writing must
        // refuse and change nothing.
        std::filesystem::resize_file(file, start.size() - 10);
        const std::string cut = ReadFile(file);
        EXPECT_EQ(Get(file), "old");
        EXPECT_THROW(Put(file, "new"), XMP_Error);
        EXPECT_TRUE(ReadFile(file) == cut);
    }
}

/// Readers take the first of them, so that is where the packet stays.
TEST(Files, AMovieWithTwoHeadersKeepsItsPacketInTheFirst)
{
    const std::string header = Box("moov", Box("trak"));
    for (const std::string& type : {kMP4Type, kQuickTimeType}) {
        const path file = WriteFile(WorkPath("file"), type + header + header + Box("mdat", "the media"));
        Put(file, "new");
        EXPECT_EQ(Get(file), "new");
        EXPECT_THAT(ReadFile(file), HasSubstr(Box("mdat", "the media")));
    }
}

} // namespace
} // namespace VantrelXMP
