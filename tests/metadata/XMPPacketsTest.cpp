/*
 * Covers the calls that take a whole XMP packet: looking up flags for an exporter, reading a
 * packet from a media file, merging two packets, recording a source as an ingredient, and writing
 * and reading the start timecode. The tests compare outlines, which list a packet's properties in
 * order, instead of raw bytes. For reading the start timecode, the returned answer and the found
 * flag are separate and are checked apart.
 */
#include "XMPFixtures.h"
#include "support/Host.h"
#include "support/Media.h"

#include <ortiva/XMPOptions.h>
#include <ortiva/XMPPackets.h>

#include <host/foundation/Timecode.h>

#include <gmock/gmock.h>

namespace Ortiva {
namespace {

using namespace Testing;
using VantrelXMP::XMP_Error;

std::string Timecode(const std::string& inProperty, const std::string& inFormat, const std::string& inValue)
{
    return "<xmpDM:" + inProperty + " xmpDM:timeFormat='" + inFormat + "' xmpDM:timeValue='" + inValue +
           "'/>";
}

// The reference counts samples, so 96000 at a rate of 48000 means 2 s.
std::string Wave(const std::string& inReference, const std::string& inSampleRate)
{
    return "<bext:timeReference>" + inReference + "</bext:timeReference><xmpDM:audioSampleRate>" +
           inSampleRate + "</xmpDM:audioSampleRate>";
}

// Neither code decides alone: "MXF " gives 9 with one class and 0 with another, and a pair that is
// not known gives 0.
TEST(XMPFlags, FollowThePairOfClassAndFileType)
{
    EXPECT_EQ(GetXMPFlags(ForeignModule::Make("KOV ", "h264")), 4U);
    EXPECT_EQ(GetXMPFlags(ForeignModule::Make("KOV ", "mpg2")), 1U);
    EXPECT_EQ(GetXMPFlags(ForeignModule::Make("P2MX", "MXF ")), 9U);
    EXPECT_EQ(GetXMPFlags(ForeignModule::Make("GIFf", "MXF ")), 0U);
    EXPECT_THROW(GetXMPFlags(nullptr), ZUL::NullInterfaceException);
}

TEST(ReadXMPData, TellsAFileWithoutXMPFromAFailureAndRaisesNothing)
{
    const auto read = [](const std::filesystem::path& inFile) {
        // Starts out damaged, so a call that returned without touching the packet would make the
        // parse below throw. "{}" stands for a packet without properties, "empty" for no packet at
        // all.
        BinaryData packet = kDamagedPacket;
        ReadXMPData(Wide(inFile), packet);
        return packet.IsEmpty() ? "empty" : "{" + Outline(ParsePacket(packet)) + "}";
    };
    const std::filesystem::path movie = MakeFourColours("a.mp4", {.seconds = 0.1});
    EXPECT_EQ(read(movie), "{}");
    EXPECT_EQ(read(WorkPath("missing.mp4")), "{}");
    EXPECT_EQ(read(""), "empty");

    WriteWithExiftool(movie, MakePacket("<own:a>1</own:a>"));
    EXPECT_EQ(read(movie), "{a=1}");
    std::string bytes = ReadFile(movie);
    // Three characters replace three, which keeps the file's length and layout and spoils just the
    // end tag. The movie can still be opened, but its XMP no longer parses.
    EXPECT_EQ(read(WriteFile(movie, bytes.replace(bytes.find("</own:a>"), 3, "</x"))), "empty");
}

TEST(MergeXMPData, KeepsTheSecondPacketsValuesAndAddsTheFirstsOthers)
{
    BinaryData merged;
    MergeXMPData(Packet("<dc:format>1</dc:format><own:a>1</own:a>"), Packet("<dc:format>2</dc:format>"),
                 merged);
    EXPECT_EQ(Outline(ParsePacket(merged)), "format=2 a=1");

    // A failed merge must leave the output as it was, so the first packet has to parse before the
    // result is written.
    const BinaryData before = merged;
    EXPECT_THROW(MergeXMPData(kDamagedPacket, {}, merged), XMP_Error);
    EXPECT_EQ(merged, before);
}

TEST(InjectSrcXMP, MakesTheSourceAnIngredientWithAFlatPantry)
{
    BinaryData destination;
    InjectSrcXMP(Packet("<xmpMM:DocumentID>doc</xmpMM:DocumentID><xmpMM:InstanceID>old</xmpMM:InstanceID>" +
                        Bag("xmpMM:Pantry", Entry("nested"))),
                 destination);

    TXMPMeta meta = ParsePacket(destination);
    // The ingredient gets a new instance id that cannot be known beforehand, so it is read back
    // and built into the outlines expected below.
    const std::string id = XMPDocOpsTemporal::OpenXMP(meta).GetIngredientList().at(0).instanceID;
    EXPECT_NE(id, "old");
    EXPECT_EQ(Outline(meta, xmpMM::kIngredients),
              "Bag[{instanceID=" + id + " documentID=doc fromPart=/time:0 toPart=/time:0}]");
    // The source's own pantry entry ends up beside the source's entry, not inside it.
    EXPECT_EQ(Outline(meta, xmpMM::kPantry),
              "Bag[{DocumentID=doc InstanceID=" + id + "} {InstanceID=nested}]");

    // A source without any XMP still becomes an ingredient.
    InjectSrcXMP({}, destination);
    EXPECT_EQ(ParsePacket(destination).CountArrayItems(xmpMM::kIngredients), 2U);
}

TEST(StartTimeCode, IsWrittenInItsDisplayAndReadBack)
{
    // Displays without a timecode format of their own fall back to 29.97 drop-frame. There 60.06 s
    // is frame 1800, and as the labels 00 and 01 are left out at that minute, it reads
    // 00;01;00;02. For Frames, 1.001 s is 30 frames at 29.97.
    const std::tuple<TimeDisplay, const char*, TickTime> cases[] = {
        {TimeDisplay::k25, "{timeFormat=25Timecode timeValue=00:01:00:00}", TickTime::SecondsToTime(60)},
        {TimeDisplay::kUnknown, "{timeFormat=2997DropTimecode timeValue=00;01;00;02}",
         TickTime::SecondsToTime(60.06)},
        {TimeDisplay::kMilliseconds, "{timeFormat=2997DropTimecode timeValue=00;00;00;00}", kTime_Zero},
        {TimeDisplay::kFrames, "{timeFormat=Frames timeValue=30}", TickTime::SecondsToTime(1.001)},
    };
    for (const auto& [display, outline, time] : cases) {
        BinaryData packet;
        SetStartTimeCode(packet, time, display);
        EXPECT_EQ(Outline(packet, xmpDM::kStartTimecode), outline);

        TickTime start;
        bool found = false;
        EXPECT_TRUE(GetStartTimeCode(packet, start, found) && found);
        EXPECT_EQ(start, time) << outline;
    }
}

TEST(StartTimeCode, WrapsWhereADayOfLabelsEndsLikeTheTimecodeTrack)
{
    const auto dayAnd = [](std::int64_t inFrames, FrameRate inRate, bool inDrops) {
        return TickTime::FrameToTime(ZUL::Timecode::FramesInADay(inRate, inDrops) + inFrames, inRate);
    };
    // Timecode labels start again after a day, so 19 frames past it read as frame 19, and one
    // frame before its end is the day's last label. A plain frame count does not wrap: 30 * 86400
    // + 19 = 2592019.
    const std::tuple<TimeDisplay, const char*, TickTime> cases[] = {
        {TimeDisplay::k2997Drop, "{timeFormat=2997DropTimecode timeValue=00;00;00;19}",
         dayAnd(19, tzamediatypes::kFrameRate_VideoNTSC, true)},
        {TimeDisplay::k2997NonDrop, "{timeFormat=2997NonDropTimecode timeValue=00:00:00:19}",
         dayAnd(19, tzamediatypes::kFrameRate_VideoNTSC, false)},
        {TimeDisplay::k25, "{timeFormat=25Timecode timeValue=23:59:59:24}",
         dayAnd(-1, FrameRate::FromRatio(25), false)},
        {TimeDisplay::kFrames, "{timeFormat=Frames timeValue=2592019}",
         dayAnd(19, tzamediatypes::kFrameRate_VideoNTSC, false)},
    };
    for (const auto& [display, outline, time] : cases) {
        BinaryData packet;
        SetStartTimeCode(packet, time, display);
        EXPECT_EQ(Outline(packet, xmpDM::kStartTimecode), outline);
    }
}

TEST(StartTimeCode, ComesFromTheWaveReferenceThenTheAlternativeThenTheStartTimecode)
{
    struct Case
    {
        std::string properties;
        double seconds;
        bool found;
        bool answer;
    };
    const std::string start = Timecode("startTimecode", "25Timecode", "00:00:05:00");
    const std::string alternative = Timecode("altTimecode", "24Timecode", "00:00:07:12");
    // A reference that is no number counts as 0 and still wins, but an unusable sample rate or a
    // reference too large for a time passes the choice on to the start timecode. The alternative
    // gives 7 s and 12 of 24 frames, 7.5 s, and is the one case found with a false answer. Frames
    // need the packet's video rate: 25 / 12.5 = 2 s.
    const Case cases[] = {
        {Wave("96000", "48000") + alternative + start, 2, true, true},
        {Wave("soon", "48000") + start, 0, true, true},
        {Wave("96000", "48000 Hz") + start, 5, true, true},
        {Wave("96000", "500") + start, 5, true, true},
        {Wave("9000000000000000000", "48000") + start, 5, true, true},
        {Wave("99999999999999999999", "48000") + start, 5, true, true},
        {alternative + start, 7.5, true, false},
        {Timecode("altTimecode", "24Timecode", "") + start, 5, true, true},
        {Timecode("startTimecode", "Frames", "25") + "<xmpDM:videoFrameRate>12.5</xmpDM:videoFrameRate>", 2,
         true, true},
        {Timecode("startTimecode", "25Timecode", "soon"), 0, false, true},
        {"", 0, false, true},
    };
    for (const Case& test : cases) {
        // Both outputs start with values that the case does not expect, so the call has to set
        // them even when it finds nothing.
        TickTime time = kTime_Invalid;
        bool found = !test.found;
        EXPECT_EQ(GetStartTimeCode(Packet(test.properties), time, found), test.answer) << test.properties;
        EXPECT_EQ(found, test.found) << test.properties;
        EXPECT_EQ(time.ToSeconds(), test.seconds) << test.properties;
    }

    TickTime time;
    bool found = true;
    // An empty packet answers false, unlike the last case above, where a packet exists but has no
    // properties.
    EXPECT_FALSE(GetStartTimeCode({}, time, found) || found);
    EXPECT_THROW(GetStartTimeCode(kDamagedPacket, time, found), XMP_Error);
}

} // namespace
} // namespace Ortiva
