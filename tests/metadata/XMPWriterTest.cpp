/*
 * Runs the XMP writer on real movies and reads the result back from disk. The fixture describes an
 * export as a job, a test changes the job or what lies on the disk, and Write commits the sidecar
 * and returns the packet now in the movie. The writer also changes the job itself, its source
 * packet and its options, which matters wherever one job is written more than once. Failures are
 * looked up in the module's log.
 */
#include "XMPWriter.h"

#include "SidecarName.h"
#include "XMPFixtures.h"
#include "support/FullDisk.h"
#include "support/Host.h"
#include "support/Media.h"
#include "support/RunningModule.h"

#include <ortiva/XMPPackets.h>

#include <host/foundation/LogFile.h>

#include <gmock/gmock.h>

namespace Ortiva {
namespace {

using namespace Testing;
using testing::HasSubstr;
using testing::Not;

// own:a and own:b stand both at the top level and in the pantry entry, so a test can tell which of
// the two places a template thinned. The time scale and the timecode are stale values that the
// output must not take over.
const std::string kSourceProperties =
    "<own:a>1</own:a><own:b>2</own:b><xmpDM:startTimeScale>7</xmpDM:startTimeScale>"
    "<xmpDM:altTimecode xmpDM:timeFormat='25Timecode' xmpDM:timeValue='09:09:09:09'/>" +
    Bag("xmpDM:Tracks", Track("", Marker("m", "3"))) + Bag("xmpMM:Ingredients", Ingredient("clip")) +
    Bag("xmpMM:Pantry",
        Entry("clip", "<xmpMM:DocumentID>doc</xmpMM:DocumentID><own:a>1</own:a><own:b>2</own:b>"));

/// Each character in four bytes.
std::string InUTF32(std::string_view inText, bool inIsBigEndian)
{
    std::string text;
    for (const char character : inText) {
        // Braces, because a literal would end at its first zero byte. S becomes 00 00 00 53, or 53
        // 00 00 00 when reversed. One char makes one unit, which fits ASCII text.
        const std::string unit{'\0', '\0', '\0', character};
        text.append(inIsBigEndian ? unit : std::string(unit.rbegin(), unit.rend()));
    }
    return text;
}

// Wraps the innermost property in own:n structs by recursion: two levels give own:n within own:n
// around it, and zero gives the property alone.
std::string Nested(int inLevels, std::string_view inInnermost)
{
    return inLevels == 0
               ? std::string(inInnermost)
               : "<own:n rdf:parseType='Resource'>" + Nested(inLevels - 1, inInnermost) + "</own:n>";
}

/// A job whose export has written a movie already. Its settings name no stream, and so no frame rate.
class XMPWriter : public RunningModule
{
protected:
    /// What the output, which has its name already, then holds.
    TXMPMeta Write()
    {
        // The sidecar takes its name only at Commit, whose answer is kept for the tests to check.
        mIsSidecarWritten = WriteXMPToOutputFile(mJob).Commit();
        return Embedded();
    }

    TXMPMeta Embedded() const { return Embedded(mJob.outputFiles.front()); }

    static TXMPMeta Embedded(const std::filesystem::path& inOutput)
    {
        // The result of the read is not looked at: an output without a packet shows up as an empty
        // tree.
        BinaryData packet;
        ReadXMPData(Wide(inOutput), packet);
        return ParsePacket(packet);
    }

    static bool WasFailureLogged()
    {
        // Searches the whole log, so one failure stays visible to later calls until the file is
        // deleted. A log that cannot be read counts as empty.
        const std::string log = KOV::foundation::LogFile::GetInstance().GetFile().Read().value_or("");
        return log.find("Could not write XMP data in output file.") != std::string::npos;
    }

    /// What exiftool reads from a fresh copy of the output, once the job has written into it.
    ExifTags WrittenTags(const BinaryData& inSource, TickTime inIn, TickTime inOut, const char* inCopy)
    {
        // Works on a copy, since the write trims the job's source in place and the next call must
        // start from the fixture's values.
        XMPJob job = mJob;
        job.outputFiles = {Wide(WorkPath(inCopy))};
        // Throws if the copy exists already, so a caller that reuses a name has to remove the file
        // first.
        copy_file(mOutput, WorkPath(inCopy));
        job.sourceXMP = inSource;
        job.inPoint = inIn;
        job.outPoint = inOut;
        const SidecarFile notNeeded = WriteXMPToOutputFile(job);
        return ReadWithExiftool(WorkPath(inCopy));
    }

    // Declared before mJob, whose initializer reads it.
    const std::filesystem::path mOutput = MakeFourColours("out.mp4", {.seconds = 0.1, .audio = false});
    const std::filesystem::path mSidecar = WorkPath("out.xmp");
    bool mIsSidecarWritten = false;
    XMPJob mJob{.exporterModule = ForeignModule::Make("KOV ", "h264"),
                .outputSettings = RQ::OutputSettings(),
                .outputFiles = {Wide(mOutput)},
                .sourceXMP = Packet(kSourceProperties),
                .options = GetDefaultXMPExportOptions(),
                .inPoint = TickTime::SecondsToTime(1),
                .outPoint = TickTime::SecondsToTime(5)};
};

TEST_F(XMPWriter, TheOutputsOwnValuesStandAndStaleTimingGoes)
{
    // The exporter's packet is in the movie before the job writes. Its own:b beats the source's 2,
    // but its DocumentID is replaced.
    WriteWithExiftool(mOutput,
                      MakePacket("<own:b>exporter</own:b><xmpMM:DocumentID>theirs</xmpMM:DocumentID>"));
    mJob.previewRender = true;
    const TXMPMeta meta = Write();

    EXPECT_THAT(Outline(meta),
                AllOf(HasSubstr("b=exporter"), Not(HasSubstr("theirs")), Not(HasSubstr("09:09"))));
    EXPECT_EQ(meta.GetProperty(xmpDM::kPreviewRenderOriginalHadNoAlpha), "True");
    // With no frame rate to make a new one from, the source's time scale is removed rather than
    // passed on.
    EXPECT_FALSE(meta.DoesPropertyExist(xmpDM::kStartTimeScale));
    // The job's own source has been trimmed as well: the marker at 3 now counts from the in point
    // at 1.
    EXPECT_THAT(Outline(mJob.sourceXMP, xmpDM::kTracks), HasSubstr("startTime=2"));
    EXPECT_FALSE(WasFailureLogged() || exists(mSidecar));
}

TEST_F(XMPWriter, DatesAreTheOutputFilesInLocalTime)
{
    OutputOf({"touch", "-d", "2001-02-03T04:05:06.789019Z", mOutput});
    // POSIX for five hours behind UTC without summer time, so 04:05 becomes 23:05 on the day
    // before. The last digit of .789019 is cut off, not rounded up to .78902. The date is the one
    // the file had before the packet went in, as that write sets a new one.
    setenv("TZ", "EST5", /*overwrite=*/1);
    TXMPMeta::Initialize();
    EXPECT_EQ(Write().GetProperty(xmp::kModifyDate), "2001-02-02T23:05:06.78901-05:00");
    unsetenv("TZ");
}

TEST_F(XMPWriter, WithoutEmbeddingTheFileGetsTheReducedPacketAndTheSidecarTheRest)
{
    WriteFile(mSidecar, MakePacket("<own:earlier>1</own:earlier>"));
    mJob.outputSettings->sampleRate = 48000;
    // Without the embed option the movie gets a short packet of identity, timecode, sample rate
    // and format, and own:b goes to the sidecar alone. The sidecar has no markers, since their
    // option is off, and no ingredients or pantry, since they are dropped.
    mJob.options = kXMPExportOptionSidecar | kXMPExportOptionDropIngredients;
    const TXMPMeta reduced = Write();
    const TXMPMeta sidecar = TXMPMeta::ParseFromBuffer(ReadFile(mSidecar));
    EXPECT_TRUE(ReadFile(mSidecar).ends_with("?>\n"));

    for (const XMPName& kept : {xmpMM::kDocumentID, xmpMM::kInstanceID, xmpDM::kStartTimecode,
                                xmpDM::kAltTimecode, xmpDM::kAudioSampleRate, dc::kFormat}) {
        EXPECT_TRUE(reduced.DoesPropertyExist(kept)) << kept.local;
        EXPECT_EQ(Outline(sidecar, kept), Outline(reduced, kept));
    }
    EXPECT_THAT(Outline(reduced), Not(HasSubstr("b=2")));
    EXPECT_THAT(Outline(sidecar), HasSubstr("a=1 b=2"));
    for (const XMPName& dropped : {xmpDM::kTracks, xmpMM::kIngredients, xmpMM::kPantry})
        EXPECT_FALSE(sidecar.DoesPropertyExist(dropped)) << dropped.local;
}

TEST_F(XMPWriter, EmbeddingTheFileAndTheSidecarHoldTheSamePacket)
{
    mJob.options = kXMPExportOptionSidecar | kXMPExportOptionEmbed | kXMPExportOptionKeepMarkers;
    const TXMPMeta embedded = Write();
    const std::string sidecar = ReadFile(mSidecar);
    ASSERT_TRUE(sidecar.ends_with("?>\n"));
    const std::string text = sidecar.substr(0, sidecar.size() - 1);

    // Compares the text and not just the values; the line after it shows that parsing and
    // serializing once more changes nothing.
    EXPECT_EQ(text, embedded.SerializeToBuffer());
    EXPECT_EQ(text, TXMPMeta::ParseFromBuffer(text).SerializeToBuffer());
}

TEST_F(XMPWriter, TheFormatOverrulesTheOptions)
{
    mJob.options = kXMPExportOptionSidecar | kXMPExportOptionKeepMarkers;
    // For this format nothing is embedded, whatever the options ask.
    mJob.exporterModule = ForeignModule::Make("KOV ", "aud ");
    EXPECT_EQ(Outline(Write()), "");

    mJob.exporterModule = ForeignModule::Make("KOV ", "mpg2");
    EXPECT_TRUE(Write().DoesPropertyExist(xmpDM::kTracks));
    // The job's options are rewritten to what the format allows: the sidecar goes, embedding comes
    // in and the choice to keep markers stands.
    EXPECT_EQ(mJob.options, kXMPExportOptionEmbed | kXMPExportOptionKeepMarkers);
    EXPECT_FALSE(exists(mSidecar));
}

TEST_F(XMPWriter, TemplatesThinThePacketAndThePantry)
{
    // The template says which of the foreign properties stay, and it can add new ones. own:a is
    // not in it and goes, own:b is there without a value and keeps the source's 2, own:c brings
    // its own value. The tracks stay although it does not name them.
    mJob.topLevelTemplatePath =
        Wide(WriteFile(WorkPath("top.xmp"), MakePacket("<own:b/><own:c>new</own:c>")));
    // In the pantry, DocumentID stays although the template leaves it out, and the template's
    // InstanceID does not replace clip.
    mJob.pantryTemplatePath = Wide(WriteFile(
        WorkPath("pantry.xmp"), MakePacket("<own:a/><xmpMM:InstanceID>template</xmpMM:InstanceID>")));
    const TXMPMeta meta = Write();

    EXPECT_THAT(Outline(meta), AllOf(testing::StartsWith("b=2 c=new "), HasSubstr(" Tracks=")));
    EXPECT_EQ(Outline(meta, xmpMM::kPantry), "Bag[{InstanceID=clip DocumentID=doc a=1}]");
}

TEST_F(XMPWriter, ADamagedTemplateDoesNotPublishWhatWasSwitchedOff)
{
    // The option for markers is off, and a template that cannot be parsed must not bring them
    // back. The empty one for the pantry leaves an entry nothing but its two IDs.
    mJob.options = kXMPExportOptionEmbed;
    mJob.topLevelTemplatePath = Wide(WriteFile(WorkPath("top.xmp"), kDamagedPacket.GetBytes()));
    mJob.pantryTemplatePath = Wide(WriteFile(WorkPath("pantry.xmp"), ""));
    const TXMPMeta meta = Write();

    EXPECT_FALSE(meta.DoesPropertyExist(xmpDM::kTracks));
    EXPECT_EQ(Outline(meta, xmpMM::kPantry), "Bag[{InstanceID=clip DocumentID=doc}]");
}

TEST_F(XMPWriter, AnOutputThatDoesNotOpenIsOnlyTraced)
{
    const TraceCapture trace;
    mJob.options |= kXMPExportOptionSidecar;
    // Without the file there are no dates to take, so the traced packet has no CreateDate. The
    // missing output gets no sidecar either, and the log records no failure.
    std::filesystem::remove(mOutput);
    Write();

    EXPECT_THAT(trace.Text(), AllOf(HasSubstr("XMP to be written:\n<?xpacket"), Not(HasSubstr("CreateDate")),
                                    HasSubstr("Opening file for writing XMP failed.")));
    EXPECT_FALSE(WasFailureLogged() || exists(mSidecar));
}

TEST_F(XMPWriter, AFullDiskIsLoggedAndLeavesTheOutputIntactAndNoEarlierSidecar)
{
    WriteFile(mSidecar, MakePacket("<own:earlier>1</own:earlier>"));
    const std::string movie = ReadFile(mOutput);
    mJob.options |= kXMPExportOptionSidecar;
    // The packet is twice as large as the movie, so it cannot fit under a limit of the movie's
    // size plus 100 bytes.
    mJob.sourceXMP = Packet("<own:long>" + std::string(2 * movie.size(), 'x') + "</own:long>");
    {
        const FullDisk disk(movie.size() + 100);
        Write();
    }
    EXPECT_TRUE(WasFailureLogged());
    // Compared with == so that a mismatch does not print the whole movie.
    EXPECT_TRUE(ReadFile(mOutput) == movie);
    EXPECT_FALSE(mIsSidecarWritten || exists(mSidecar));
    EXPECT_EQ(CountEntries(WorkPath()), 1) << "no temporary file is left";
}

TEST_F(XMPWriter, ASidecarThatCannotBeWrittenIsLoggedAndTheOutputStillGetsItsPacket)
{
    create_directory(mSidecar);
    mJob.options |= kXMPExportOptionSidecar;
    EXPECT_TRUE(Write().DoesPropertyExist(xmpDM::kTracks));
    EXPECT_TRUE(WasFailureLogged());
}

TEST_F(XMPWriter, ASidecarTakesItsNameOnlyWhenItIsCommittedAfterItsOutput)
{
    const std::string earlier = MakePacket("<own:earlier>1</own:earlier>");
    WriteFile(mSidecar, earlier);
    mJob.options |= kXMPExportOptionSidecar;
    {
        // Destroyed without Commit: the earlier sidecar stays, and the two entries left, the movie
        // and the sidecar, show that no temporary file remains.
        const SidecarFile abandoned = WriteXMPToOutputFile(mJob);
        EXPECT_EQ(abandoned.GetPath(), Wide(mSidecar));
    }
    EXPECT_EQ(ReadFile(mSidecar), earlier);
    EXPECT_EQ(CountEntries(WorkPath()), 2);

    SidecarFile sidecar = WriteXMPToOutputFile(mJob);
    EXPECT_EQ(ReadFile(mSidecar), earlier);
    EXPECT_TRUE(sidecar.Commit());
    EXPECT_THAT(ReadFile(mSidecar), HasSubstr("own:a=\"1\""));
    EXPECT_EQ(CountEntries(WorkPath()), 2);
}

/// Whatever else has its name may be a source, a cue point file, a preset or another job's template.
TEST_F(XMPWriter, ASidecarReplacesNothingButALinkAndItsOwnEarlierSelf)
{
    namespace fs = std::filesystem;
    const std::string earlier = MakePacket("<own:earlier>1</own:earlier>");
    // The target of the planted link. The link itself may be replaced, but nothing may be written
    // through it.
    const auto victim = WriteFile(WorkPath("outside/victim"), "kept");
    // plant puts something in the sidecar's way, and isReplaced says whether the sidecar may take
    // its place. Where it may not, the text found there must survive unchanged and the refusal is
    // logged as a failure.
    struct Case
    {
        std::string name;
        std::function<void()> plant;
        bool isReplaced;
    };
    const Case cases[] = {
        {"nothing", [] {}, true},
        {"an earlier sidecar", [&] { WriteFile(mSidecar, earlier); }, true},
        {"an earlier sidecar in UTF-16",
         [&] {
             WriteFile(mSidecar, OutputOf({"iconv", "-t", "UTF-16", WriteFile(WorkPath("8"), earlier)}));
         },
         true},
        {"an earlier sidecar with a declaration and an instruction",
         [&] {
             WriteFile(mSidecar,
                       "\xEF\xBB\xBF<?xml version='1.0'?>\n<?xpacket begin='\xEF\xBB\xBF' id='W5M0'?>\n" +
                           earlier);
         },
         true},
        {"a link", [&] { fs::create_symlink(victim, mSidecar); }, true},
        {"notes that quote a packet", [&] { WriteFile(mSidecar, "Dear diary, today I found\n" + earlier); },
         false},
        {"a packet behind a comment", [&] { WriteFile(mSidecar, "<!-- mine -->" + earlier); }, false},
        {"an empty file", [&] { WriteFile(mSidecar, ""); }, false},
        {"a cue point file", [&] { WriteFile(mSidecar, "<?xml version='1.0'?><FLVCoreCuePoints/>"); }, false},
        {"a movie", [&] { fs::copy_file(mOutput, mSidecar); }, false},
        {"a text", [&] { WriteFile(mSidecar, "notes"); }, false},
        {"a folder", [&] { fs::create_directory(mSidecar); }, false},
        {"the job's template",
         [&] { mJob.topLevelTemplatePath = Wide(WriteFile(mSidecar, MakePacket("<own:b/>"))); }, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The rounds share one job, one folder and one log, so each begins by clearing what the
        // last one left. remove_all takes a folder as well, and a link without its target. The log
        // would otherwise still show an earlier refusal.
        fs::remove_all(mSidecar);
        KOV::foundation::LogFile::GetInstance().GetFile().Delete();
        mJob.topLevelTemplatePath.clear();
        mJob.options = kXMPExportOptionSidecar | kXMPExportOptionEmbed;
        test.plant();
        const std::string before = fs::is_regular_file(mSidecar) ? ReadFile(mSidecar) : "";

        Write();

        EXPECT_EQ(mIsSidecarWritten, test.isReplaced);
        EXPECT_EQ(WasFailureLogged(), !test.isReplaced);
        EXPECT_EQ(ReadFile(victim), "kept");
        if (test.isReplaced) {
            EXPECT_THAT(ReadFile(mSidecar), AllOf(HasSubstr("own:a=\"1\""), Not(HasSubstr("earlier"))));
        } else if (!before.empty()) {
            EXPECT_EQ(ReadFile(mSidecar), before);
        }
        EXPECT_FALSE(fs::is_symlink(mSidecar));
    }
}

TEST_F(XMPWriter, WritesTheSidecarThatTheFormatOwesAndNoOther)
{
    const auto other = WorkPath("out.m4v");
    rename(mOutput, other);
    mJob.outputFiles = {Wide(other)};
    mJob.options |= kXMPExportOptionSidecar;

    Write();

    // Commit also succeeds when there is nothing to write, so true alone does not prove that a
    // sidecar exists.
    EXPECT_TRUE(mIsSidecarWritten) << "none was owed";
    EXPECT_FALSE(exists(mSidecar)) << "the format has sidecars for .mp4 and .3gp only";
    EXPECT_TRUE(Embedded().DoesPropertyExist(xmpDM::kTracks));
}

TEST(Sidecar, IsNamedAsTheOptionsAndTheFormatSay)
{
    using Files = std::vector<std::u16string>;
    // Only the file's extension is exchanged, and a dot in a folder's name is left alone:
    // /a.b/one.avi gives /a.b/one.xmp. The first of several outputs gives the name, unless the
    // format takes the last. In the final row no option is set, so the format alone asks for the
    // sidecar. Extensions match in either case, as .MP4 shows.
    const struct
    {
        Files outputs;
        XMPExportOptions options;
        XMPFormatFlags flags;
        std::u16string expected;
        bool isMadeByEmbedding = false;
    } cases[] = {
        {{u"/a.b/one.avi", u"/two.avi"}, kXMPExportOptionSidecar, 0, u"/a.b/one.xmp"},
        {{u"/clip.avi"}, kXMPExportOptionEmbed, 0, u""},
        {{}, kXMPExportOptionSidecar, 0, u""},
        {{u"/clip.avi"}, kXMPExportOptionSidecar, kXMPFormatNoXMP, u""},
        {{u"/clip.MP4"}, kXMPExportOptionSidecar, kXMPFormatSidecarMP4Only, u"/clip.xmp"},
        {{u"/clip.3gp"}, kXMPExportOptionSidecar, kXMPFormatSidecarMP4Only, u"/clip.xmp"},
        {{u"/clip.avi"}, kXMPExportOptionSidecar, kXMPFormatSidecarMP4Only, u""},
        {{u"/1.mxf", u"/2.mxf"}, 0, kXMPFormatEmbedOnly | kXMPFormatSidecarFromLastFile, u"/2.xmp", true},
    };
    for (const auto& each : cases) {
        const auto sidecar = GetSidecarName(each.outputs, each.options, each.flags);
        EXPECT_EQ(sidecar ? sidecar->path : u"", each.expected);
        EXPECT_EQ(sidecar && sidecar->isMadeByEmbedding, each.isMadeByEmbedding);
    }
}

TEST_F(XMPWriter, ASidecarNeverTakesTheOutputsPlace)
{
    // Must be equal after the write, though the file gains a packet in between, so the sum covers
    // the media and not the metadata.
    const std::string checksum = MediaChecksum(mOutput);
    // The output now bears the very name its sidecar would get. The packet still goes into it, and
    // the sidecar is refused and logged.
    rename(mOutput, mSidecar);
    mJob.outputFiles = {Wide(mSidecar)};
    mJob.exporterModule = ForeignModule::Make("KOV ", "F4VN"); // whose sidecar follows any extension
    mJob.options |= kXMPExportOptionSidecar;

    EXPECT_TRUE(Write().DoesPropertyExist(xmpDM::kTracks));
    EXPECT_EQ(MediaChecksum(mSidecar), checksum);
    EXPECT_TRUE(WasFailureLogged());
}

TEST_F(XMPWriter, TrimmingTwiceKeepsWhatOneTrimToTheCombinedWindowKeeps)
{
    // Ticks of whole milliseconds, so that the windows add up exactly.
    const auto at = [](std::int64_t inMilliseconds) {
        // The windows used below add up as 3003 + 1001 = 4004 and 3003 + 4004 = 7007, which is the
        // window of the single trim.
        return TickTime::TicksToTime(tzamediatypes::kTicksPerSecond / 1000 * inMilliseconds);
    };
    const auto entry = [](const char* inID, std::string_view inMarkers) {
        return Entry(inID, Bag("xmpDM:Tracks", Track("", inMarkers)));
    };
    // The window from 4.004 to 7.007 plays 104.004 to 107.007 of ING2, so 104.5 stays and 101
    // goes. ING4 plays 50 to 52 and ING6 its first second, while ING8 starts at 8, which is too
    // late.
    const BinaryData source = Packet(
        Bag("xmpMM:Ingredients",
            Ingredient("ING2", "time:100d10", "time:0d10") + Ingredient("ING4", "time:50d2", "time:5d2") +
                Ingredient("ING6", "", "time:6d1") + Ingredient("ING8", "", "time:8d1")) +
        Bag("xmpMM:Pantry", entry("ING2", Marker("ING2 early", "101") + Marker("ING2 played", "104.5")) +
                                entry("ING4", Marker("ING4 played", "51.5") + Marker("ING4 late", "54")) +
                                entry("ING6", Marker("ING6 played", "0.5")) + entry("ING8", "")));

    const ExifTags first = WrittenTags(source, at(3003), at(9009), "first.mp4");
    BinaryData trimmedOnce;
    ReadXMPData(Wide(WorkPath("first.mp4")), trimmedOnce);
    const ExifTags twice = WrittenTags(trimmedOnce, at(1001), at(4004), "twice.mp4");
    const ExifTags once = WrittenTags(source, at(4004), at(7007), "once.mp4");

    // ING8 must outlast the first window, which ends at 9.009, so that the second trim has an
    // entry to remove.
    EXPECT_THAT(first.at("Pantry"), HasSubstr("ING8"));
    EXPECT_THAT(once.at("Pantry"),
                AllOf(HasSubstr("ING2 played"), HasSubstr("ING4 played"), HasSubstr("ING6 played"),
                      Not(HasSubstr("early")), Not(HasSubstr("late")), Not(HasSubstr("ING8"))));
    EXPECT_EQ(twice.at("Ingredients"), once.at("Ingredients"));
    EXPECT_EQ(twice.at("Pantry"), once.at("Pantry"));
}

TEST_F(XMPWriter, WhatItMakesOfAnAcceptedPacketIsReadAgain)
{
    // The deepest source that is read, and one level more.
    const BinaryData deepest = Packet(Nested(63, "<own:leaf>deepest</own:leaf>"));
    EXPECT_THROW(ParsePacket(Packet(Nested(64, "<own:leaf>too deep</own:leaf>"))), VantrelXMP::XMP_Error);

    BinaryData injected;
    // Each injection puts the packet into a pantry entry and so nests it deeper than it was. The
    // result must still be accepted as a source, and what is written from it must be readable both
    // by exiftool and by ParsePacket.
    InjectSrcXMP(deepest, injected);
    BinaryData injectedTwice;
    InjectSrcXMP(injected, injectedTwice);
    for (const BinaryData& source : {injected, injectedTwice}) {
        const ExifTags tags = WrittenTags(source, kTime_Zero, TickTime::SecondsToTime(5), "deep.mp4");
        EXPECT_THAT(tags.at("Pantry"), HasSubstr("=deepest}"));
        EXPECT_THAT(Outline(Embedded(WorkPath("deep.mp4"))), HasSubstr("leaf=deepest"));
        std::filesystem::remove(WorkPath("deep.mp4"));
    }
    EXPECT_FALSE(WasFailureLogged());
}

TEST_F(XMPWriter, PacketsInUTF32AndTheLanguagesOfContainersAreRead)
{
    using namespace std::string_literals;
    // The language stands on the container and the item inherits it. Where an item has its own,
    // that one wins, as fr does over it. The description inserted below has its language one level
    // further out.
    std::string packet =
        MakePacket("<dc:title><rdf:Alt xml:lang='de'><rdf:li>See</rdf:li></rdf:Alt></dc:title>"
                   "<dc:rights><rdf:Alt xml:lang='it'><rdf:li>Libero</rdf:li>"
                   "<rdf:li xml:lang='fr'>Libre</rdf:li></rdf:Alt></dc:rights>");
    packet.insert(packet.find("</rdf:RDF>"), "<rdf:Description xml:lang='pt' xmlns:dc='" +
                                                 std::string(dc::kNamespace.uri) +
                                                 "'><dc:description><rdf:Alt><rdf:li>Mar</rdf:li></rdf:Alt>"
                                                 "</dc:description></rdf:Description>");
    const std::string declared = "<?xml version='1.0' encoding='UTF-32'?>" + packet;
    // UTF-32 comes with and without a byte order mark, in both byte orders. The s suffix keeps the
    // zero bytes, at which a plain literal would end.
    const std::string sources[] = {
        packet,
        InUTF32(packet, /*inIsBigEndian=*/true),
        InUTF32(packet + "  ", /*inIsBigEndian=*/false),
        "\0\0\xFE\xFF"s + InUTF32(declared, /*inIsBigEndian=*/true),
        "\xFF\xFE\0\0"s + InUTF32(declared, /*inIsBigEndian=*/false),
    };
    for (const std::string& source : sources) {
        const ExifTags tags =
            WrittenTags(BinaryData(source), kTime_Zero, TickTime::SecondsToTime(5), "lang.mp4");
        EXPECT_EQ(tags.count("Title"), 0U);
        EXPECT_EQ(tags.at("Title-de"), "See");
        EXPECT_EQ(tags.at("Rights-it"), "Libero");
        EXPECT_EQ(tags.at("Rights-fr"), "Libre");
        EXPECT_EQ(tags.at("Description-pt"), "Mar");
        std::filesystem::remove(WorkPath("lang.mp4"));
    }
    EXPECT_FALSE(WasFailureLogged());
}

TEST_F(XMPWriter, ASourcePacketBeyondTheLargestIsLoggedAndTheOutputStaysAsItWas)
{
    const std::string movie = ReadFile(mOutput);
    // The value alone fills the limit, so the markup around it carries the packet over.
    mJob.sourceXMP = Packet("<own:long>" + std::string(VantrelXMP::kLargestPacket, 'x') + "</own:long>");
    const SidecarFile notNeeded = WriteXMPToOutputFile(mJob);

    const std::string log = KOV::foundation::LogFile::GetInstance().GetFile().Read().value_or("");
    EXPECT_THAT(log, HasSubstr("The source's XMP is left out: The packet of " +
                               std::to_string(mJob.sourceXMP.GetSize()) + " bytes is larger than the " +
                               std::to_string(VantrelXMP::kLargestPacket) + " bytes that XMP may take."));
    EXPECT_TRUE(WasFailureLogged());
    EXPECT_TRUE(ReadFile(mOutput) == movie);
}

TEST_F(XMPWriter, APacketThatGrowsTooLargeForTheFileCostsTheOutputOnlyTheSourcesXMP)
{
    // Each ">" is written as a reference of four bytes.
    mJob.sourceXMP = Packet("<own:short>x</own:short><own:long>" +
                            std::string(VantrelXMP::kLargestPacketWritten / 4 + 1, '>') + "</own:long>");
    // With a limit of 100, 100 / 4 + 1 = 26 characters would become 104 bytes. The source is
    // accepted at its own size, and only the output's packet grows too large.
    const TXMPMeta written = Write();

    EXPECT_THAT(KOV::foundation::LogFile::GetInstance().GetFile().Read().value_or(""),
                HasSubstr("The source's XMP is left out: The output's packet of "));
    EXPECT_FALSE(WasFailureLogged());
    // own:short shows that the source is left out as a whole and not just its long value. The
    // output's InstanceID is still written, so this does not count as a failure.
    EXPECT_THAT(Outline(written),
                AllOf(Not(HasSubstr("short=")), Not(HasSubstr("long=")), HasSubstr("InstanceID=")));
}

} // namespace
} // namespace Ortiva
