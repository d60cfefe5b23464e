/*
 * Tests a cue point editor that keeps its cue points as markers of a sequence, next to markers of
 * other kinds. Tests change cue points through the editor and compare its list with the sequence's
 * markers, often after an undo. IDs last as long as a binding: SetSequence reads the markers again
 * and gives new IDs, so tests that bind again compare names instead. Refused edits return a result
 * code, while edits without a sequence throw.
 */
#include "CuePointTest.h"

#include <ortiva/ClassIDs.h>

#include <host/foundation/Contract.h>

namespace Ortiva {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Testing::Seconds;
using tzacore::utility::ContractViolation;
using CuePointEditing = CuePointTest;

TEST_F(CuePointEditing, AnUnboundEditorListsNothingAndRefusesEdits)
{
    // Uses a new instance, because the fixture's mEditor already has a sequence.
    const auto editor = ZUL::RequireInstance<ICuePointEditor>(kCuePointEditorClassID);
    CuePoint cuePoint;
    CuePointList list;

    EXPECT_THAT(editor->GetCuePoints(), IsEmpty());
    EXPECT_THROW(editor->AddCuePoint(cuePoint), ContractViolation);
    EXPECT_THROW(editor->ModifyCuePoint({}, cuePoint), ContractViolation);
    EXPECT_THROW(editor->RemoveCuePoint({}), ContractViolation);
    EXPECT_THROW(editor->RemoveAllCuePoints(), ContractViolation);
    EXPECT_THROW(editor->ImportCuePoints(u"", list, /*inApply=*/true), ContractViolation);
    // A null sequence is refused as well, so this call cannot be used to unbind an editor.
    EXPECT_THROW(editor->SetSequence(nullptr), ContractViolation);
}

TEST_F(CuePointEditing, AddedCuePointsAreListedByTimeAndEachIsOneUndoStep)
{
    // The parameter key k is given twice on purpose: both pairs have to survive, in order. The
    // times 9, 1 and 5 are out of order, so the list has to be sorted.
    const CuePoint late = Add({u"late", Seconds(9), CuePointType::kNavigation, {{u"k", u"1"}, {u"k", u"2"}}});
    const CuePoint early = Add(u"early", 1);
    const CuePoint middle = Add(u"", 5);
    EXPECT_THAT(mEditor->GetCuePoints(), ElementsAre(early, middle, late));

    Undo();
    EXPECT_EQ(Markers()->GetMarkerList().size(), 2U);
}

TEST_F(CuePointEditing, AnIDIsKeptUnlessItIsEmptyOrAlreadyTracked)
{
    const Guid id = Guid::CreateUnique();
    const CuePoint kept = Add({.time = Seconds(1), .id = id});
    // The first cue point already holds this ID, so the second gets a new one instead of an error.
    const CuePoint renewed = Add({.time = Seconds(2), .id = id});
    const CuePoint given = Add(u"", 3);

    EXPECT_EQ(kept.id, id);
    EXPECT_NE(renewed.id, id);
    EXPECT_FALSE(given.id.IsEmpty());
    EXPECT_THAT(mEditor->GetCuePoints(), ElementsAre(kept, renewed, given));
}

TEST_F(CuePointEditing, ATimeMustBeFreeOfCuePointsAndOnTheSequence)
{
    // The plain marker stands at 10 s, where atTheEnd is then accepted: a marker that is not a cue
    // point does not occupy its time. It is added past the editor, hence the new binding.
    CV::ExecuteAsOneStep(mSequence, {Markers()->CreateAddMarkerAction(
                                        CV::MarkerFactory::CreateMarker(u"plain", Seconds(10)))});
    mEditor->SetSequence(mSequence);
    const CuePoint atTheStart = Add(u"start", 0);
    const CuePoint atTheEnd = Add(u"end", 10);

    CuePoint second{.time = Seconds(10)};
    EXPECT_EQ(mEditor->AddCuePoint(second), kResultCuePointTimeTaken);
    // Both ends are inclusive: 0 and 10 s were accepted above, and one tick beyond either is
    // refused. An invalid time is reported as lying before the start.
    const std::pair<TickTime, Result> kRefused[] = {
        {Seconds(10) + TickTime::TicksToTime(1), kResultCuePointAfterEnd},
        {TickTime::TicksToTime(-1), kResultCuePointBeforeStart},
        {Seconds(-1), kResultCuePointBeforeStart},
        {kTime_Invalid, kResultCuePointBeforeStart},
    };
    for (const auto& [time, result] : kRefused) {
        second.time = time;
        EXPECT_EQ(mEditor->AddCuePoint(second), result) << time.GetTicks();
    }
    // The editor writes an ID back only when the cue point was added.
    EXPECT_TRUE(second.id.IsEmpty());
    EXPECT_THAT(mEditor->GetCuePoints(), ElementsAre(atTheStart, atTheEnd));
}

TEST_F(CuePointEditing, ModifyingChangesEveryFieldButTheIDInOneUndoStep)
{
    const CuePoint before = Add({u"before", Seconds(1), CuePointType::kEvent, {{u"a", u"b"}}});
    CuePoint after{u"after", Seconds(99), CuePointType::kNavigation, {{u"c", u"d"}}, Guid::CreateUnique()};
    // The first argument picks the cue point, and this new ID belongs to none.
    EXPECT_EQ(mEditor->ModifyCuePoint(after.id, after), kResultCuePointNotFound);

    // The ID inside the new values is ignored and the old one kept, so the next line sets it
    // before comparing.
    EXPECT_EQ(mEditor->ModifyCuePoint(before.id, after), kResultOK);
    after.id = before.id;
    EXPECT_THAT(mEditor->GetCuePoints(), ElementsAre(after));
    EXPECT_EQ(Markers()->FindMarkerAtTime(Seconds(99))->GetName(), u"after");

    Undo();
    EXPECT_THAT(mEditor->GetCuePoints(), ElementsAre(before));
}

TEST_F(CuePointEditing, RemovingTakesTheMarkerOutInTwoUndoSteps)
{
    const Guid id = Add(u"a", 1).id;
    EXPECT_EQ(mEditor->RemoveCuePoint(id), kResultOK);
    EXPECT_EQ(mEditor->RemoveCuePoint(id), kResultCuePointNotFound);
    EXPECT_THAT(Markers()->GetMarkerList(), IsEmpty());

    // The first undo alone does not bring the name back; "a" returns with the second. Binding
    // again makes the editor read the sequence as each undo left it.
    for (const std::u16string names : {u"", u"a"}) {
        Undo();
        mEditor->SetSequence(mSequence);
        EXPECT_EQ(NamesOf(mEditor->GetCuePoints()), names);
    }
}

TEST_F(CuePointEditing, RemovingAllIsOneStepThatSparesOtherMarkersAndSurvivesAnUndoneCuePoint)
{
    CV::ExecuteAsOneStep(
        mSequence, {Markers()->CreateAddMarkerAction(CV::MarkerFactory::CreateMarker(u"plain", kTime_Zero))});
    Add(u"a", 1);
    Add(u"b", 2);
    // Added and undone at once, so that removing all has to cope with a cue point whose marker is
    // already gone.
    Add(u"undone", 3);
    Undo();

    EXPECT_EQ(mEditor->RemoveAllCuePoints(), kResultOK);
    EXPECT_THAT(mEditor->GetCuePoints(), IsEmpty());
    EXPECT_EQ(Markers()->GetMarkerList().size(), 1U);

    // A single undo brings back both a and b, unlike the removal of one cue point, which takes
    // two.
    Undo();
    mEditor->SetSequence(mSequence);
    EXPECT_EQ(NamesOf(mEditor->GetCuePoints()), u"ab");
}

TEST_F(CuePointEditing, BindingAgainGivesTheSameCuePointsNewIDs)
{
    CuePoint cuePoint = Add(u"a", 1);
    EXPECT_EQ(mEditor->SetSequence(mSequence), kResultOK);
    EXPECT_EQ(mEditor->RemoveCuePoint(cuePoint.id), kResultCuePointNotFound);

    // Takes over the new ID, so that the comparison shows that nothing else has changed.
    cuePoint.id = mEditor->GetCuePoints().at(0).id;
    EXPECT_THAT(mEditor->GetCuePoints(), ElementsAre(cuePoint));
}

TEST_F(CuePointEditing, AnExecutorsFailureIsPassedOnAndChangesNoCuePoint)
{
    const CuePoint kept = Add(u"kept", 1);
    // Comes after the first Add, which still needs a working executor.
    BreakCompoundActions();

    CuePoint other{u"other", Seconds(2)};
    EXPECT_EQ(mEditor->AddCuePoint(other), kResultCancelled);
    EXPECT_EQ(mEditor->ModifyCuePoint(kept.id, other), kResultCancelled);
    EXPECT_TRUE(other.id.IsEmpty());
    EXPECT_THAT(mEditor->GetCuePoints(), ElementsAre(kept));
}

TEST_F(CuePointEditing, ClonedCuePointsReachTheTargetAndStayWhereTheyWere)
{
    // The elements of a braced list are evaluated from left to right, so a is added before b.
    const CuePointList cuePoints{Add(u"a", 1), Add(u"b", 2)};
    const auto target = Testing::EmptySequence();
    EXPECT_EQ(mEditor->CloneCuePointsToSequence(target), kResultOK);
    EXPECT_EQ(mEditor->GetCuePoints(), cuePoints);

    // The clones are compared by name, because binding to the target gives them IDs of their own.
    mEditor->SetSequence(target);
    EXPECT_EQ(NamesOf(mEditor->GetCuePoints()), u"ab");
}

} // namespace
} // namespace Ortiva
