/*
 * Checks how markers and ingredient parts are read from XMP packets built in memory, how an edited
 * track is written back, and how markers are gathered through nested ingredients. The Track and
 * Ingredient tests parse a packet and look at times, parts or the rewritten tree. The Collector
 * tests go through Collect, which flattens the markers found into one string, so that order,
 * position and absence are compared at once.
 */
#include "support/XMP.h"

#include <host/xmp/Collector.h>
#include <host/xmp/DocOpsTemporal.h>

#include <gtest/gtest.h>

#include <sstream>

namespace tzatemporalxmp {
namespace {

using namespace Testing;
using namespace VantrelXMP;
using tzamediatypes::kTime_Max;
using tzamediatypes::RatioTimeToTime;

TXMPMeta Meta(std::string_view inProperties)
{
    return TXMPMeta::ParseFromBuffer(MakePacket(inProperties));
}

TickTime Seconds(double inSeconds)
{
    return TickTime::SecondsToTime(inSeconds);
}

// The track gets no frame rate, so plain numbers in these markers count as seconds.
std::string Markers(std::string_view inMarkers)
{
    return Bag("xmpDM:Tracks", Track("", inMarkers));
}

/// "name@seconds" for each.
std::string Collect(const TXMPMeta& inMeta, const TimeRange& inRange = kAllTime)
{
    // The collector takes shared ownership, so it is handed its own copy of the packet.
    const XMPTemporalMetadataCollector collector(std::make_shared<TXMPMeta>(inMeta), inRange);
    std::ostringstream text;
    for (const XMPTemporalMetadataInfo& marker : collector.GetMarkers())
        text << marker.GetMarkerField(MarkerField::kName) << '@' << marker.GetStart().ToSeconds() << ' ';
    return text.str();
}

TEST(Track, TimesCountInTheTracksRateUnlessTheyNameTheirOwn)
{
    // Each row holds the track's attributes, the time text and the expected time. A count is
    // divided by its rate: 30 at 30000/1001 is 1.001 s, and 6f3s2 is 6 * 2 / 3 = 4 s. A rate
    // inside the text wins over the track's, even where that one is f0. The last row would
    // overflow and has to end at kTime_Max.
    const std::tuple<const char*, const char*, TickTime> cases[] = {
        {"", "3", Seconds(3)},
        {"", "2.5", Seconds(2.5)},
        {"xmpDM:frameRate='f25'", "50", Seconds(2)},
        {"xmpDM:frameRate='f30000s1001'", "30", RatioTimeToTime(1001, 1000)},
        {"xmpDM:frameRate='f25'", "24000f48000", Seconds(0.5)},
        {"xmpDM:frameRate='f0'", "6f3s2", Seconds(4)},
        {"xmpDM:frameRate='f25'", "maximum", kTime_Max},
        {"xmpDM:frameRate='f1s9223372036854775807'", "9223372036854775807", kTime_Max},
    };
    for (const auto& [rate, text, time] : cases) {
        // The same text serves as start and duration, so both fields must be parsed alike.
        TXMPMeta meta = Meta(Bag("xmpDM:Tracks", Track(rate, Marker("m", text, text))));
        XMPDocOpsTemporal document = XMPDocOpsTemporal::OpenXMP(meta);
        const XMPTrack::MarkerList& markers = document.GetTrackList()[0].GetMarkers();
        ASSERT_EQ(markers.size(), 1U) << text;
        EXPECT_EQ(markers.begin()->second.GetStart(), time) << text;
        EXPECT_EQ(markers.begin()->second.GetDuration(), time) << text;
    }
}

TEST(Track, AnEditLosesNothingThatWasNotUnderstoodAndNoPrecision)
{
    // Holds what an edit could lose: a list item that is no track, a foreign attribute on the
    // track and on a marker, a start that cannot be read, and a time that does not fall on a frame
    // of the track's rate.
    TXMPMeta meta =
        Meta(Bag("xmpDM:Tracks", "<rdf:li>no track</rdf:li>" +
                                     Track("xmpDM:frameRate='f25' own:colour='red'",
                                           Marker("lost", "soon") + Marker("a", "50", "1f1", "own:x='1'") +
                                               Marker("b", "2100f1000"))));
    XMPDocOpsTemporal document = XMPDocOpsTemporal::OpenXMP(meta);
    XMPTrack& track = document.GetTrackList()[0];
    // The binding copies each entry, so the marker can be changed before it is added back to the
    // emptied track.
    for (auto [start, marker] : track.ClearMarkers()) {
        marker.SetTiming(start - Seconds(1), marker.GetDuration());
        track.AddMarker(marker);
    }
    // The outline below is taken from meta, so the edits must have been written back by then.
    document.TrackListChanged();
    document.PrepareForSave();

    // Marker a moves from 2 s to 1 s, which is frame 25, and keeps its duration as 1f1. Marker b
    // moves from 2.1 s to 1.1 s, or 27.5 frames at 25 per second, so it is written in ticks with
    // its own rate. The unreadable marker keeps its text and goes behind the others.
    EXPECT_EQ(Outline(meta), "Tracks=Bag[no track {frameRate=f25 colour=red markers=Seq["
                             "{name=a startTime=25 duration=1f1 x=1} "
                             "{name=b startTime=279417600000f254016000000} "
                             "{name=lost startTime=soon}]}]");
}

TEST(Track, AMarkerWithoutTypesHasItsTracks)
{
    const XMPTemporalMetadataCollector collector(
        std::make_shared<TXMPMeta>(
            Meta(Bag("xmpDM:Tracks", Track("xmpDM:trackType='Speech'",
                                           Marker("a", "1") + Marker("b", "2", "", "xmpDM:type='Cue'"))))),
        kAllTime);
    // Marker a has no type of its own and takes the track's Speech, while b keeps its own Cue.
    EXPECT_EQ(collector.GetMarkers().at(0).GetKind(), MarkerKind::kSpokenWord);
    EXPECT_EQ(collector.GetMarkers().at(1).GetMarkerField(MarkerField::kTypes), "Cue");
}

TEST(Ingredient, APartIsAStartWithADurationOrAnEndAndOtherwiseEverything)
{
    // The letter d introduces a duration and r an end, so 3r5 lasts 2 s. An end before the start
    // gives zero length, and a start alone runs to kTime_Max. One unreadable half discards the
    // whole part and gives all time.
    const std::pair<const char*, TimeRange> cases[] = {
        {"time:50f25d25f25", {Seconds(2), Seconds(1)}},
        {"/content/audio/time:3r5", {Seconds(3), Seconds(2)}},
        {"/time:5r3", {Seconds(5), Seconds(0)}},
        {"/time:7", {Seconds(7), kTime_Max}},
        {"time:1dmaximum", {Seconds(1), kTime_Max}},
        {"time:1dsoon", kAllTime},
        {"/metadata", kAllTime},
        {"", kAllTime},
    };
    for (const auto& [part, range] : cases) {
        TXMPMeta meta = Meta(Bag("xmpMM:Ingredients", Ingredient("id", "", part)));
        EXPECT_EQ(XMPDocOpsTemporal::OpenXMP(meta).GetIngredientList().at(0).toPart, range) << part;
    }
}

TEST(Collector, PantryMarkersAppearWhereTheirIngredientsPlayThem)
{
    // Plays seconds 10 to 20 of the clip at 100, an offset of 90. It is listed twice below, yet
    // its markers must appear once.
    const std::string clipAt100 = Ingredient("clip", "time:10d10", "time:100d10");
    const TXMPMeta meta = Meta(
        Markers(Marker("own", "102")) +
        Bag("xmpMM:Ingredients", clipAt100 + clipAt100 + Ingredient("clip", "time:11d2", "time:200d2")) +
        Bag("xmpMM:Pantry", Entry("clip", Markers(Marker("unused", "5") + Marker("used", "12")) +
                                              Bag("xmpMM:Ingredients", Ingredient("inner", "", "time:15"))) +
                                Entry("inner", Markers(Marker("deep", "1") + Marker("late", "6"))) +
                                Entry("stray", Markers(Marker("stray", "3")))));

    // Marker used at 12 lands at 102, and at 201 through the third ingredient. The inner entry
    // starts at 15 in the clip, so deep is at 16 there and lands at 106. Markers unused at 5 and
    // late at 21 fall outside the played part. No ingredient plays stray, so it keeps its own
    // time.
    EXPECT_EQ(Collect(meta), "stray@3 own@102 used@102 deep@106 used@201 ");
    EXPECT_EQ(Collect(meta, {Seconds(103), Seconds(50)}), "deep@106 ");
}

TEST(Collector, EndsOnEntriesThatPlayOneAnother)
{
    // The entry plays itself 19 times at different offsets, 1/101 s, 2/102 s and so on. Each level
    // of nesting therefore yields new positions, and removing duplicates alone would not end the
    // walk.
    std::string shifted;
    for (int start = 1; start < 20; ++start)
        shifted +=
            Ingredient("loop", "", "time:" + std::to_string(start) + "f" + std::to_string(start + 100));
    const TXMPMeta meta = Meta(
        Bag("xmpMM:Ingredients", Ingredient("loop")) +
        Bag("xmpMM:Pantry", Entry("loop", Markers(Marker("m", "0")) + Bag("xmpMM:Ingredients", shifted))));
    // Only the start is compared, because what matters is that the call returns and still finds
    // the unshifted marker.
    EXPECT_TRUE(Collect(meta).starts_with("m@0 "));
}

} // namespace
} // namespace tzatemporalxmp
