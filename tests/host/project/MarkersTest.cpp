/*
 * Tests a sequence's markers: their order and lookup, who owns them, and the extra roles a marker
 * can carry, such as cue data, a text name, a chapter or a web link. Edits are created as actions
 * by the marker or its list and mostly run as steps of one sequence, whose Undo then takes them
 * back. A marker also has a history of its own, which the last test uses to keep two kinds of edit
 * apart.
 */
#include "ModelTest.h"

#include <host/project/MarkerActions.h>

namespace CV {
namespace {

class Markers : public ModelTest
{
protected:
    // Runs the action as a step of mSequence, even when it concerns another sequence's list or a
    // marker in no list. Undo(mSequence) therefore takes back those edits too.
    Result Run(const InterfaceRef<IAction>& inAction) { return ExecuteAsOneStep(mSequence, {inAction}); }

    InterfaceRef<IMarker> Add(std::u16string inName, double inSeconds)
    {
        const auto marker = MarkerFactory::CreateMarker(std::move(inName), Seconds(inSeconds));
        EXPECT_EQ(Run(mMarkers->CreateAddMarkerAction(marker)), kResultOK);
        return marker;
    }

    // Joins the names in list order, so with names of one letter the result shows both content and
    // order.
    std::u16string Names() const
    {
        std::u16string names;
        for (const auto& marker : mMarkers->GetMarkerList())
            names += marker->GetName();
        return names;
    }

    const InterfaceRef<ISequence> mSequence = EmptySequence();
    const InterfaceRef<IMarkers> mMarkers = MarkersOf(mSequence);
};

TEST_F(Markers, AreListedAndFoundByTheirExactStartWhichSeveralMayShare)
{
    Add(u"c", 2);
    Add(u"a", 1);
    Add(u"b", 1);

    // The list is sorted by start time, and markers with the same start keep the order in which
    // they were added.
    EXPECT_EQ(Names(), u"abc");
    // Where several share a time, the first in the list is found. One tick earlier there is no
    // match.
    EXPECT_EQ(mMarkers->FindMarkerAtTime(Seconds(1))->GetName(), u"a");
    EXPECT_FALSE(mMarkers->FindMarkerAtTime(Seconds(1) - TickTime::TicksToTime(1)));
    EXPECT_FALSE(mMarkers->FindMarkerAtTime(Seconds(3)));
}

TEST_F(Markers, EveryEditIsUndone)
{
    const auto a = Add(u"a", 1);
    const auto b = Add(u"b", 1);
    Add(u"c", 2);

    Run(mMarkers->CreateMoveMarkerAction(a, Seconds(3)));
    EXPECT_EQ(Names(), u"bca");
    Run(mMarkers->CreateRemoveMarkerAction(b));
    EXPECT_EQ(Names(), u"ca");
    Run(mMarkers->CreateRemoveAllMarkersAction());
    EXPECT_EQ(Names(), u"");

    // These are the states after taking back the clearing, the removal of b, the move of a and the
    // adding of c. In abc the marker a is again ahead of b, although both start at 1 s.
    for (const std::u16string names : {u"ca", u"bca", u"abc", u"ab"}) {
        Undo(mSequence);
        EXPECT_EQ(Names(), names);
    }
}

TEST_F(Markers, BelongToOneSequenceAtATime)
{
    const auto marker = Add(u"a", 1);
    const auto other = MarkersOf(EmptySequence());

    // A marker that is already in a list can be added neither to that list again nor to another.
    EXPECT_EQ(Run(mMarkers->CreateAddMarkerAction(marker)), kResultInvalidArgument);
    EXPECT_EQ(Run(other->CreateAddMarkerAction(marker)), kResultInvalidArgument);
    EXPECT_EQ(Run(other->CreateMoveMarkerAction(marker, kTime_Zero)), kResultInvalidArgument);
    // Removing a marker that the list does not hold succeeds without effect, whereas moving it is
    // refused.
    EXPECT_EQ(Run(other->CreateRemoveMarkerAction(marker)), kResultOK);
    // The removal counted as a step and is what is undone here. Otherwise this would take back the
    // adding, and the marker would be missing below.
    Undo(mSequence);

    EXPECT_THAT(other->GetMarkerList(), IsEmpty());
    EXPECT_TRUE(mMarkers->FindMarkerAtTime(Seconds(1)) == marker);
}

TEST_F(Markers, CueDataChangesOnlyThroughActionsAndSurvivesBeingSwitchedOff)
{
    const auto marker = Add(u"a", 1);
    const auto cue = Require<IFlashCueMarker>(marker);
    EXPECT_FALSE(cue->GetCueData());

    // The same key appears twice, so the parameters must be kept as a list with its duplicates and
    // order.
    const CueParameters parameters{{u"k", u"1"}, {u"k", u"2"}};
    const auto data = MarkerFactory::CreateFlashCueMarkerData(/*inNavigation=*/true, parameters);
    Run(cue->CreateSetCueDataAction(data));
    // Changes both the object that was passed in and the one the marker hands out. Neither change
    // may reach the marker, whose cue data is altered only by actions.
    data->SetParameters({});
    cue->GetCueData()->SetNavigation(false);
    Run(RQ::CreateEnableFlashCueMarkerAction(marker, false));
    EXPECT_FALSE(cue->HasCueData());

    // Switching off hides the cue data without discarding it, so the same values come back.
    Run(RQ::CreateEnableFlashCueMarkerAction(marker, true));
    EXPECT_TRUE(cue->GetCueData()->IsNavigation());
    EXPECT_EQ(cue->GetCueData()->GetParameters(), parameters);
}

TEST_F(Markers, SettingCueDataIsTakenBackWholeWhetherTheMarkerHadAnyOrNot)
{
    // The plain marker has no cue data, while the cue point starts with data that has no
    // navigation and no parameters.
    const auto plain = Add(u"a", 1);
    const auto cuePoint = MarkerFactory::CreateFlashCueMarker(Seconds(2), u"b");
    const auto data = MarkerFactory::CreateFlashCueMarkerData(/*inNavigation=*/true, {{u"k", u"1"}});
    for (const auto& marker : {plain, cuePoint})
        Run(Require<IFlashCueMarker>(marker)->CreateSetCueDataAction(data));
    EXPECT_TRUE(Require<IFlashCueMarker>(plain)->GetCueData()->IsNavigation());

    // Takes back the cue point's data first, then the plain marker's. The latter must have none
    // again, not an empty set.
    Undo(mSequence);
    Undo(mSequence);
    EXPECT_FALSE(Require<IFlashCueMarker>(plain)->HasCueData());
    const auto restored = Require<IFlashCueMarker>(cuePoint)->GetCueData();
    EXPECT_FALSE(restored->IsNavigation());
    EXPECT_THAT(restored->GetParameters(), IsEmpty());
}

TEST_F(Markers, ATextNameIsKeptApartFromTheNameEvenWhereItIsEqualOrEmpty)
{
    // The text name is set to the same text as the name, and the rename must still leave it alone.
    const auto marker = MarkerFactory::CreateMarker(u"Name", Seconds(1), {}, u"Name");
    Run(RQ::CreateSetMarkerTextNameAction(marker, u"Name"));
    Run(marker->CreateSetNameAction(u"Renamed"));

    EXPECT_EQ(RQ::GetMarkerTextName(marker), u"Name");
    EXPECT_EQ(marker->GetComment(), u"Name");
    Undo(mSequence);
    Undo(mSequence);
    EXPECT_EQ(marker->GetName(), u"Name");
    Run(marker->CreateSetNameAction(u"Again"));
    // After both undos there is no text name, so the marker answers with its current name.
    EXPECT_EQ(RQ::GetMarkerTextName(marker), u"Again");

    // An empty text name is a value of its own and does not fall back to the name.
    Run(RQ::CreateSetMarkerTextNameAction(marker, u""));
    EXPECT_EQ(RQ::GetMarkerTextName(marker), u"");
    Undo(mSequence);
    EXPECT_EQ(RQ::GetMarkerTextName(marker), u"Again");
}

TEST_F(Markers, ACloneKeepsEveryRoleWhileTheMarkersOwnHistoryTakesThemBack)
{
    const auto marker = MarkerFactory::CreateFlashCueMarker(Seconds(1), u"Name");
    const RQ::WebLink link{u"https://example.org/", u"_top"};
    // This step goes into the marker's own history, while the rename below goes into that of
    // mSequence. Undo(marker) therefore skips the rename and takes back all four roles.
    ExecuteAsOneStep(marker, {RQ::CreateSetMarkerTextNameAction(marker, u"Text"),
                              RQ::CreateSetIsChapterMarkerAction(marker, true),
                              RQ::CreateEnableWebLinkMarkerAction(marker, true),
                              RQ::CreateSetWebLinkMarkerDataAction(marker, link)});
    Run(marker->CreateSetNameAction(u"Renamed"));
    const auto clone = marker->Clone();
    Undo(marker);

    // Without its text name the marker answers with Renamed, while the clone made before the undo
    // still has Text.
    EXPECT_EQ(RQ::GetMarkerTextName(marker), u"Renamed");
    EXPECT_FALSE(RQ::IsChapterMarker(marker));
    EXPECT_FALSE(RQ::GetWebLinkMarkerData(marker));

    EXPECT_EQ(clone->GetStartTime(), Seconds(1));
    EXPECT_EQ(RQ::GetMarkerTextName(clone), u"Text");
    EXPECT_TRUE(RQ::IsChapterMarker(clone));
    EXPECT_EQ(RQ::GetWebLinkMarkerData(clone), link);
    EXPECT_TRUE(Require<IFlashCueMarker>(clone)->HasCueData());
}

} // namespace
} // namespace CV
