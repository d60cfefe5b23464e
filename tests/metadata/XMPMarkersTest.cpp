/*
 * Follows cue points and other marker roles through XMP packets and onto a sequence. The first
 * tests set, read and transfer cue points in packets alone, where one marker can have several
 * roles in its type list. The SequenceMarkers tests then place a packet's markers on a sequence
 * and check their roles, their undo steps and which markers are skipped. Most packets hold a track
 * at 25 frames a second, so a start of 25 means one second.
 */
#include "XMPFixtures.h"
#include "support/RunningModule.h"

#include <ortiva/XMPMarkers.h>

#include <host/project/MarkerActions.h>

#include <gmock/gmock.h>

namespace Ortiva {
namespace {

using namespace Testing;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

const std::string kCue = "xmpDM:type='FLVCuePoint'";

CuePoint Cue(std::u16string inName, double inSeconds, CuePointType inType = CuePointType::kEvent,
             CuePointParameters inParameters = {})
{
    return {std::move(inName), TickTime::SecondsToTime(inSeconds), inType, std::move(inParameters)};
}

std::string TrackAt25(std::string_view inMarkers)
{
    return Bag("xmpDM:Tracks", Track("xmpDM:frameRate='f25'", inMarkers));
}

// The extension is compared without regard to case, and a fitting module does not make up for a
// wrong extension, nor the reverse. A null module throws even when the file name is empty.
TEST(CuePointTransfer, NeedsBothTheModuleAndTheExtension)
{
    EXPECT_TRUE(IsValidCuePointTransferSetting(u"a.FLV", ForeignModule::Make("KOV ", "FLVN")));
    EXPECT_TRUE(IsValidCuePointTransferSetting(u"a.f4v", ForeignModule::Make("KOV ", "F4VN")));
    EXPECT_FALSE(IsValidCuePointTransferSetting(u"a.mp4", ForeignModule::Make("KOV ", "F4VN")));
    EXPECT_FALSE(IsValidCuePointTransferSetting(u"a.flv", ForeignModule::Make("????", "FLVN")));
    EXPECT_THROW(IsValidCuePointTransferSetting(u"", nullptr), ZUL::NullInterfaceException);
}

TEST(XMPCuePoints, ComeBackInTimeOrderFromATrackOfTheirOwnBesideATranscript)
{
    const BinaryData transcript =
        Packet(Bag("xmpDM:Tracks", Track("xmpDM:trackType='Speech'", Marker("word", "1"))));
    BinaryData packet = transcript;
    // Setting no cue points on a packet that has none must leave it unchanged, without an empty
    // track added.
    SetCuePoints({}, packet);
    EXPECT_EQ(packet, transcript);

    const CuePoint late = Cue(u"Später <2>", 2, CuePointType::kNavigation, {{u"k", u"1"}, {u"k", u""}});
    // Given in reverse order and with one name empty, they come back sorted by time, the unnamed
    // one as Cue_Point. The transcript's track is not used for them; a new one is added after it.
    SetCuePoints({late, Cue(u"", 1)}, packet);
    EXPECT_THAT(GetCuePoints(packet), ElementsAre(Cue(u"Cue_Point", 1), late));
    EXPECT_THAT(
        Outline(packet, xmpDM::kTracks),
        HasSubstr("Seq[{name=word startTime=1}]} {trackName=KOV Markers frameRate=f254016000000 markers="));
}

// The cue at 1 s falls on frame 25, where the chapter starts, so that marker gains the role and
// the new name but keeps its duration and its own property. The marker both loses its cue role and
// cue type and stays a chapter. The marker stale had no other role and goes, while plain, without
// a type, stays.
TEST(XMPCuePoints, ShareMarkersWithOtherRolesAndLeaveThoseRolesBehind)
{
    BinaryData packet = Packet(
        TrackAt25(Marker("chapter", "25", "5", "xmpDM:type='Chapter' own:x='1'") +
                  Marker("both", "50", "", "xmpDM:type='Chapter,FLVCuePoint' xmpDM:cuePointType='Event'") +
                  Marker("stale", "75", "", kCue) + Marker("plain", "100")));
    SetCuePoints({Cue(u"cue", 1)}, packet);

    EXPECT_THAT(GetCuePoints(packet), ElementsAre(Cue(u"cue", 1)));
    EXPECT_EQ(Outline(packet, xmpDM::kTracks),
              "Bag[{frameRate=f25 markers=Seq["
              "{name=cue startTime=25 duration=5 type=Chapter,FLVCuePoint x=1 cuePointType=Event} "
              "{name=both startTime=50 type=Chapter} {name=plain startTime=100}]}]");
}

// The start alone cannot tell which marker a cue point came from, as all three begin at 0. Writing
// a onto the chapter, or a and b onto one marker, would change what is read back.
TEST(XMPCuePoints, SettingThoseThatWereReadChangesNoneWhereMarkersShareAStart)
{
    BinaryData packet = Packet(TrackAt25(Marker("chapter", "0", "", "xmpDM:type='Chapter'") +
                                         Marker("a", "0", "", kCue) + Marker("b", "0", "", kCue)));
    SetCuePoints(GetCuePoints(packet), packet);
    EXPECT_THAT(GetCuePoints(packet), ElementsAre(Cue(u"a", 0), Cue(u"b", 0)));
}

// Commas part the words, unless they stand inside quotes or after a backslash, as in the two cases
// that read as one long word. Spaces are not trimmed and case matters.
TEST(XMPCuePoints, TypesAreAnEscapedListOfExactWords)
{
    const std::pair<std::string, bool> cases[] = {
        {"Chapter,\"FLVCuePoint\"", true}, {"stray\\backslash,FLVCuePoint", true},
        {"\"a,FLVCuePoint\"", false},      {"a\\,FLVCuePoint", false},
        {"Chapter, FLVCuePoint", false},   {"flvcuepoint", false},
    };
    // The count is compared with a bool, so true stands for exactly one cue point.
    for (const auto& [types, isCuePoint] : cases)
        EXPECT_EQ(GetCuePoints(Packet(TrackAt25(Marker("m", "0", "", "xmpDM:type='" + types + "'")))).size(),
                  isCuePoint)
            << types;
}

TEST(XMPCuePoints, ATransferKeepsTheDestinationsWhereTimesAreEqual)
{
    BinaryData source;
    SetCuePoints({Cue(u"source", 1), Cue(u"only source", 2)}, source);
    // Frame 25 is 1 s, the same time as the first source cue point, which is therefore dropped;
    // the one at 2 s is added.
    BinaryData destination = Packet(TrackAt25(Marker("destination", "25", "", kCue)));
    EXPECT_TRUE(TransferCuePoints(source, destination));
    EXPECT_THAT(GetCuePoints(destination), ElementsAre(Cue(u"destination", 1), Cue(u"only source", 2)));
}

class SequenceMarkers : public RunningModule
{
protected:
    std::vector<InterfaceRef<CV::IMarker>> Place(const BinaryData& inPacket, bool inDropPantry = true)
    {
        // The two times are 2 s and 3 s, yet the tests below find markers from 1 s and 10 s placed
        // as well, the latter still at 10 s.
        SetMarkersFromXMP(inPacket, TickTime::SecondsToTime(2), TickTime::SecondsToTime(3), mSequence,
                          inDropPantry);
        return ZUL::Require<CV::IMarkerOwner>(mSequence)->GetMarkers()->GetMarkerList();
    }

    const InterfaceRef<CV::ISequence> mSequence = CV::SequenceFactory::CreateSequence(u"Sequence", {}, {});
};

TEST_F(SequenceMarkers, TakeTheirRolesFromThePacketAndKeepTheirTimes)
{
    const auto markers = Place(Packet(TrackAt25(
        Marker("chapter", "25", "9", "xmpDM:type='Chapter' xmpDM:comment='note'") +
        Marker("link", "50", "", "xmpDM:type='WebLink' xmpDM:location='http://x/' xmpDM:target='_top'") +
        Marker("cue", "250", "", kCue + " xmpDM:cuePointType='Navigation'"))));
    ASSERT_EQ(markers.size(), 3U);

    EXPECT_TRUE(RQ::IsChapterMarker(markers[0]));
    EXPECT_EQ(markers[0]->GetComment(), u"note");
    EXPECT_FALSE(ZUL::Require<CV::IFlashCueMarker>(markers[0])->HasCueData());
    EXPECT_FALSE(RQ::IsChapterMarker(markers[1]));
    // This marker has no comment in the packet, so its name stands in for it; the chapter above
    // shows its own comment instead.
    EXPECT_EQ(markers[1]->GetComment(), u"link");
    EXPECT_EQ(RQ::GetWebLinkMarkerData(markers[1]), (RQ::WebLink{u"http://x/", u"_top"}));
    EXPECT_EQ(RQ::GetMarkerTextName(markers[2]), u"cue");
    // Frame 250 at 25 frames a second.
    EXPECT_EQ(markers[2]->GetStartTime(), TickTime::SecondsToTime(10));
    EXPECT_TRUE(ZUL::Require<CV::IFlashCueMarker>(markers[2])->GetCueData()->IsNavigation());
}

// Undoing on the sequence takes back a whole marker with its roles, the last placed first, so two
// steps empty it. The markers are still held here, and each has a history of its own: for the
// first, two steps take back the web link and a third the chapter role.
TEST_F(SequenceMarkers, AreEachOneUndoStepWhileTheirOwnHistoriesKeepTheirRoles)
{
    const auto markers = Place(
        Packet(TrackAt25(Marker("both", "25", "", "xmpDM:type='Chapter,WebLink' xmpDM:location='http://x/'") +
                         Marker("cue", "250", "", kCue))));
    ASSERT_EQ(markers.size(), 2U);

    const auto sequence = ZUL::Require<CV::IActionExecutor>(mSequence);
    EXPECT_TRUE(sequence->Undo());
    EXPECT_FALSE(ZUL::Require<CV::IFlashCueMarker>(markers[1])->HasCueData());
    EXPECT_TRUE(sequence->Undo());
    EXPECT_FALSE(sequence->Undo());
    EXPECT_THAT(ZUL::Require<CV::IMarkerOwner>(mSequence)->GetMarkers()->GetMarkerList(), IsEmpty());

    const auto own = ZUL::Require<CV::IActionExecutor>(markers[0]);
    EXPECT_EQ(RQ::GetWebLinkMarkerData(markers[0]), (RQ::WebLink{u"http://x/", u""}));
    EXPECT_TRUE(own->Undo() && own->Undo());
    EXPECT_FALSE(RQ::GetWebLinkMarkerData(markers[0]));
    EXPECT_TRUE(RQ::IsChapterMarker(markers[0]));
    EXPECT_TRUE(own->Undo());
    EXPECT_FALSE(RQ::IsChapterMarker(markers[0]));
    EXPECT_FALSE(own->Undo());
}

TEST_F(SequenceMarkers, SkipTakenTimesTranscriptsAndOnRequestThePantry)
{
    const BinaryData packet = Packet(TrackAt25(Marker("first", "0") + Marker("second", "0") +
                                               Marker("word", "1", "", "xmpDM:type='Speech'")) +
                                     Bag("xmpMM:Ingredients", Ingredient("clip")) +
                                     Bag("xmpMM:Pantry", Entry("clip", TrackAt25(Marker("pantry", "2")))));
    // The marker second is skipped because first already starts at 0, word because it belongs to a
    // transcript, and pantry because the call asks for that.
    EXPECT_EQ(Place(packet).size(), 1U);

    // Works on the same sequence, which holds first already, so placing the packet again must not
    // double it; the pantry's marker is what comes in addition.
    const auto markers = Place(packet, /*inDropPantry=*/false);
    ASSERT_EQ(markers.size(), 2U);
    EXPECT_EQ(markers[0]->GetName(), u"first");
    EXPECT_EQ(markers[1]->GetName(), u"pantry");
    EXPECT_THROW(Place(kDamagedPacket), VantrelXMP::XMP_Error);
}

} // namespace
} // namespace Ortiva
