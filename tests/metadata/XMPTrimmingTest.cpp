/*
 * Builds small XMP packets from fixtures, trims them to an output window and compares a compact
 * outline of what is left. Trim fixes the window at 10 to 20 seconds, so second 12 of the source
 * becomes 2 in the output. The cases go from markers to ingredients and on to pantry entries that
 * are reached through other entries. The last ones check the packet's bytes and TrimXMP, which
 * takes its ingredients from a second packet.
 */
#include "XMPTrimming.h"

#include "XMPFixtures.h"

#include <ortiva/XMPPackets.h>

#include <gmock/gmock.h>

namespace Ortiva {
namespace {

using namespace Testing;
using testing::HasSubstr;

const TickTime kStart = TickTime::SecondsToTime(10);
const TickTime kEnd = TickTime::SecondsToTime(20);

// Takes the packet by value, as TrimXMPToOutputRange changes its argument in place. The tree it
// returns is dropped, so a packet that does not parse simply comes back unchanged.
BinaryData Trim(BinaryData inPacket)
{
    TrimXMPToOutputRange(inPacket, kStart, kEnd);
    return inPacket;
}

std::string Markers(std::string_view inMarkers)
{
    return Bag("xmpDM:Tracks", Track("", inMarkers));
}

std::string Ingredients(std::string_view inItems)
{
    return Bag("xmpMM:Ingredients", inItems);
}

std::string Pantry(std::string_view inEntries)
{
    return Bag("xmpMM:Pantry", inEntries);
}

TEST(XMPTrimming, MarkersAreMovedAndClippedToTheWindow)
{
    // A marker that lasts must overlap the window: 5 to 25 is cut to 10 to 20, giving start 0 and
    // duration 10, while 5 to 10 only touches it and goes. An instant stays on either edge. The
    // endless marker from 15 gets the 5 seconds left until 20.
    const std::tuple<const char*, const char*, std::string> cases[] = {
        {"12", "3", "startTime=2 duration=3"},
        {"5", "20", "startTime=0 duration=10"},
        {"5", "7", "startTime=0 duration=2"},
        {"18", "5", "startTime=8 duration=2"},
        {"15", "maximum", "startTime=5 duration=5"},
        {"10", "0", "startTime=0 duration=0"},
        {"20", "0", "startTime=10 duration=0"},
        {"5", "5", ""},
        {"20", "1", ""},
    };
    for (const auto& [start, duration, timing] : cases) {
        // The track outlives its last marker, as an empty struct in the bag. The foreign x=1 shows
        // that fields without a time come through.
        EXPECT_EQ(Outline(Trim(Packet(Markers(Marker("m", start, duration, "own:x='1'")))), xmpDM::kTracks),
                  timing.empty() ? "Bag[{}]" : "Bag[{markers=Seq[{name=m " + timing + " x=1}]}]");
    }
}

TEST(XMPTrimming, MarkersThatAreClippedToOneStartAllStayInOrder)
{
    // b lasts from 8 to 12 and a from 7 to 11, so both now start at 0, with 2 and 1 seconds left.
    // The packet lists b first, yet a leads, as its uncut start is earlier.
    EXPECT_THAT(Outline(Trim(Packet(Markers(Marker("b", "8", "4") + Marker("a", "7", "4")))), xmpDM::kTracks),
                HasSubstr("{name=a startTime=0 duration=1} {name=b startTime=0 duration=2}"));
}

TEST(XMPTrimming, OnlyIngredientsThatPlayInTheWindowAndTheirEntriesStay)
{
    // z plays from 5 to 11 and keeps 10 to 11: toPart becomes 0d1, and the 5 seconds cut from its
    // front move fromPart to 5. Without parts, a gets the whole window. Entries come out sorted by
    // ID; of the two named z the first stays, and the one with an empty ID goes.
    const BinaryData packet =
        Trim(Packet(Ingredients(Item("stRef:instanceID='z' stRef:toPart='time:5d6' own:x='1'") +
                                Ingredient("early", "", "time:0d9") + Ingredient("a") +
                                Ingredient("late", "", "time:21")) +
                    Pantry(Entry("early") + Entry("z", "<own:n>1</own:n>") + Entry("z", "<own:n>2</own:n>") +
                           Entry("") + Entry("late") + Entry("a"))));
    EXPECT_EQ(Outline(ParsePacket(packet)),
              "Ingredients=Bag[{instanceID=z toPart=/time:0d1 x=1 fromPart=/time:5dmaximum} "
              "{instanceID=a fromPart=/time:10dmaximum toPart=/time:0d10}] "
              "Pantry=Bag[{InstanceID=a} {InstanceID=z n=1}]");
}

TEST(XMPTrimming, AnIngredientThatOnlyTouchesTheWindowGoesAndAnInstantOnItsEdgeStays)
{
    // When the last ingredient goes, both bags go with it and the outline is empty, unlike a
    // track, which stays without markers.
    const std::pair<const char*, std::string> cases[] = {
        {"time:5d5", ""},
        {"time:20d1", ""},
        {"time:10d0", "Ingredients=Bag[{instanceID=i toPart=/time:0d0}] Pantry=Bag[{InstanceID=i}]"},
        {"time:20d0", "Ingredients=Bag[{instanceID=i toPart=/time:10d0}] Pantry=Bag[{InstanceID=i}]"},
    };
    for (const auto& [toPart, kept] : cases) {
        SCOPED_TRACE(toPart);
        const BinaryData packet = Trim(Packet(Ingredients(Ingredient("i", "", toPart)) + Pantry(Entry("i"))));
        EXPECT_EQ(Outline(ParsePacket(packet)), kept);
    }
}

// Markers inside entries are chosen but not moved: the one from 100 to 106 reaches past 105 and
// keeps its own times. In the take, 55 lies on the edge of the range and stays. The ingredient cut
// ends at 100 of the edit, before 105, so it goes together with its entry.
TEST(XMPTrimming, EntriesAreTrimmedToTheRangeMappedThroughEveryLevel)
{
    // The window uses [105, 115] of the edit, and of that [110, 115] plays [50, 55] of the take.
    const BinaryData packet = Trim(Packet(
        Ingredients(Ingredient("edit", "time:100d30", "time:5d30")) +
        Pantry(Entry("edit",
                     Markers(Marker("before", "104") + Marker("kept", "100", "6") + Marker("after", "116")) +
                         Ingredients(Ingredient("take", "time:50d20", "time:110d20") +
                                     Ingredient("cut", "", "time:0d100"))) +
               Entry("take", Markers(Marker("before", "49") + Marker("kept", "55") + Marker("after", "56"))) +
               Entry("cut"))));
    EXPECT_EQ(Outline(packet, xmpMM::kPantry),
              "Bag[{InstanceID=edit Tracks=Bag[{markers=Seq[{name=kept startTime=100 duration=6}]}] "
              "Ingredients=Bag[{instanceID=take fromPart=time:50d20 toPart=time:110d20}]} "
              "{InstanceID=take Tracks=Bag[{markers=Seq[{name=kept startTime=55}]}]}]");
}

TEST(XMPTrimming, EndlessPartsDoNotOverflowAndShortOnesGiveNoNegativeLength)
{
    const std::string markers = Markers(Marker("kept", "10") + Marker("gone", "21"));
    BinaryData injected;
    InjectSrcXMP(Packet(markers), injected);
    const BinaryData endless =
        Packet(Ingredients(Ingredient("a", "time:1", "time:1")) + Pantry(Entry("a", markers)));
    // The window starts 10 seconds into a source part of only 2, which would leave 2 - 10 = -8
    // seconds. The marker at 10 must stay all the same.
    const BinaryData exhausted =
        Packet(Ingredients(Ingredient("a", "time:0d2", "time:0d30")) + Pantry(Entry("a", markers)));
    for (const BinaryData& packet : {injected, endless, exhausted})
        EXPECT_THAT(Outline(Trim(packet), xmpMM::kPantry), HasSubstr("Seq[{name=kept startTime=10}]"));
}

TEST(XMPTrimming, EndsOnCyclesAndOnEntriesThatDoubleTheirUsesAtEachLevel)
{
    // Each entry uses the next one twice, once shifted, and the last uses the first again. The
    // shifts are 1, 2, 4 and so on, so no two routes down the levels add up to the same offset:
    // three levels already make eight. Following each route separately would not end in any useful
    // time.
    constexpr int kLevels = 50;
    std::string entries;
    for (int level = 0; level < kLevels; ++level) {
        const std::string next = std::to_string((level + 1) % kLevels);
        // Needs 64 bits, as the last shift is by 49 places.
        const std::string shifted = "time:" + std::to_string(1LL << level) + "f254016000000";
        entries += Entry(std::to_string(level), Ingredients(Ingredient(next) + Ingredient(next, shifted)));
    }
    const BinaryData packet = Trim(Packet(Ingredients(Ingredient("0")) + Pantry(entries + Entry("unused"))));
    EXPECT_EQ(ParsePacket(packet).CountArrayItems(xmpMM::kPantry), kLevels);
}

TEST(XMPTrimming, APacketThatItChangesIsWrittenAnewAndAnyOtherKeepsItsOwnBytes)
{
    // Written as elements, which a packet written anew would hold as attributes.
    const std::string fields = "<own:x>1</own:x><own:y>2</own:y>";
    const std::pair<std::string, std::string> changed[] = {
        {"markers", Markers(Marker("m", "12", "3"))},
        {"an ingredient outside", Ingredients(Ingredient("late", "", "time:21"))},
        {"an ingredient moved", Ingredients(Ingredient("i", "", "time:12d3"))},
        {"a pantry", Pantry(Entry("unused"))},
    };
    for (const auto& [what, properties] : changed) {
        SCOPED_TRACE(what);
        const BinaryData source = Packet(fields + properties);
        BinaryData packet = source;
        const std::optional<TXMPMeta> trimmed = TrimXMPToOutputRange(packet, kStart, kEnd);
        ASSERT_TRUE(trimmed);
        // Copies share their bytes until a trim writes new ones, so a different address proves the
        // rewrite.
        EXPECT_NE(packet.GetBytes().data(), source.GetBytes().data());
        EXPECT_EQ(packet, SerializePacket(*trimmed));
    }

    // A packet as the tree's text is kept; one that is longer, or in another form, is written anew.
    const auto written = [](const std::string& inProperties) {
        return SerializePacket(ParsePacket(Packet(inProperties)));
    };
    // The window has no end to clip at, and the second one starts at zero, so an ingredient from 0
    // on needs no change.
    const std::pair<BinaryData, TickTime> unchanged[] = {
        {written(fields), kStart},
        {written(fields + Ingredients(Ingredient("whole", "", "time:0"))), kTime_Zero},
    };
    for (const auto& [source, start] : unchanged) {
        BinaryData packet = source;
        EXPECT_TRUE(TrimXMPToOutputRange(ParsePacket(source), packet, start, tzamediatypes::kTime_Max));
        EXPECT_EQ(packet.GetBytes().data(), source.GetBytes().data());
        EXPECT_TRUE(TrimXMPToOutputRange(packet, start, tzamediatypes::kTime_Max));
        EXPECT_EQ(packet.GetBytes().data(), source.GetBytes().data());
    }

    const std::string text(written(fields).GetBytes());
    std::string utf16 = "\xFF\xFE";
    for (const char character : text)
        utf16.append({character, '\0'});
    std::string readOnly = text;
    // Searches from the back, as the trailer closes the packet. If it were not found, replace
    // would throw.
    readOnly.replace(readOnly.rfind("end=\"w\""), 7, "end=\"r\"");
    const std::string otherForms[] = {
        std::string(Packet(fields).GetBytes()),
        utf16,
        "<?xml version='1.0' encoding='ISO-8859-1'?>" + text,
        text + std::string(100, ' '),
        text + std::string(4, '\0'),
        readOnly,
        "",
    };
    for (const std::string& form : otherForms) {
        SCOPED_TRACE(form.substr(0, 60));
        BinaryData packet{std::string(form)};
        const std::optional<TXMPMeta> trimmed =
            TrimXMPToOutputRange(packet, kStart, tzamediatypes::kTime_Max);
        ASSERT_TRUE(trimmed);
        EXPECT_EQ(packet, SerializePacket(*trimmed));
    }
}

TEST(TrimXMP, BringsTheSourcesIngredientsAndTrimsOnlyThePantry)
{
    const BinaryData own =
        Packet(Markers(Marker("own", "1")) + Ingredients(Ingredient("old")) + Pantry(Entry("old")));
    const auto trim = [&](const BinaryData& inSource) {
        BinaryData destination = own;
        TrimXMP(destination, inSource, kStart, kEnd);
        return destination;
    };
    const std::string ownMarkers = "Tracks=Bag[{markers=Seq[{name=own startTime=1}]}]";
    // out plays from 30, after the window, and still stays in the list; only its pantry entry
    // goes.
    EXPECT_EQ(
        Outline(ParsePacket(trim(Packet(Ingredients(Ingredient("in") + Ingredient("out", "", "time:30")) +
                                        Pantry(Entry("out") + Entry("in")))))),
        ownMarkers +
            " Ingredients=Bag[{instanceID=in} {instanceID=out toPart=time:30}] Pantry=Bag[{InstanceID=in}]");
    // An empty source still clears the destination's ingredients and pantry, while a damaged one
    // changes nothing.
    EXPECT_EQ(Outline(ParsePacket(trim({}))), ownMarkers);
    EXPECT_EQ(trim(kDamagedPacket), own);
    EXPECT_EQ(Trim(kDamagedPacket), kDamagedPacket);
}

} // namespace
} // namespace Ortiva
