/*
 * Tests editing a sequence: inserting selections, nesting, cloning, refused edits and the release
 * of everything a sequence holds. Most tests run an edit and compare the layout, the start and end
 * of the clips on each track in seconds, then undo and compare again. Movies are described and not
 * read from files, so their lengths can be chosen freely. The last test uses weak references to
 * see whether objects are really gone.
 */
#include "ModelTest.h"

#include <host/foundation/WeakReference.h>

namespace CV {
namespace {

using Sequences = ModelTest;
using Span = std::pair<double, double>;
using Layout = std::vector<std::vector<Span>>;

/// The start and the end of each clip of each track, in seconds.
Layout LayoutOf(const InterfaceRef<ISequence>& inSequence, MediaType inType)
{
    // A track without clips still gets an entry. For example, {{{0, 2}, {2, 3}}} is one track with
    // two clips that touch.
    Layout layout;
    for (const auto& track : inSequence->GetTrackGroup(inType)->GetTracks()) {
        layout.emplace_back();
        for (const auto& item : track->GetClipItems())
            layout.back().emplace_back(item->GetStartTime().ToSeconds(), item->GetEndTime().ToSeconds());
    }
    return layout;
}

// A length of zero leaves that kind of stream out of the movie.
InterfaceRef<ITrackItemSelection> SelectMovie(double inVideoSeconds, double inAudioSeconds)
{
    return Select(MasterClipOf({DescribeMovie(inVideoSeconds, inAudioSeconds)}));
}

// The weak reference does not keep the object alive, so a failing Lock shows that it was freed.
ZUL::WeakReference Watch(const InterfaceRef<ZULUnknown>& inObject)
{
    return Require<ZUL::IWeakReferenceCapable>(inObject)->GetWeakReference();
}

TEST_F(Sequences, AnInsertFindsTheTracksThatItsOwnCompoundAdds)
{
    const auto sequence = EmptySequence();
    const auto editor = Require<ISequenceEditor>(sequence);
    const auto selection = SelectMovie(2, 3);
    ASSERT_EQ(
        ExecuteAsOneStep(
            sequence, {editor->CreateAddTrackAction(TrackFactory::CreateVideoClipTrack(kPALVideo.frameRate)),
                       editor->CreateAddTrackAction(TrackFactory::CreateAudioClipTrack(kStereoAudio)),
                       editor->CreateInsertSelectionAction(selection, kTime_Zero, kMediaType_Video)}),
        kResultOK);

    EXPECT_EQ(LayoutOf(sequence, kMediaType_Video), (Layout{{{0, 2}}}));
    EXPECT_EQ(LayoutOf(sequence, kMediaType_Audio), (Layout{{{0, 3}}}));
    EXPECT_EQ(sequence->GetEndTime(), Seconds(3));

    const auto items = sequence->GetTrackGroup(kMediaType_Video)->GetTracks().at(0)->GetTrackItems();
    ASSERT_EQ(items.size(), 2U);
    // The sequence takes the selection's own item, not a copy.
    EXPECT_TRUE(items[0] == selection->GetTrackItems(kMediaType_Video).at(0));
    // The video ends at 2 s but the sequence at 3 s. The rest of the track is an item too, though
    // not a clip, so the conversion gives an empty reference.
    EXPECT_FALSE(InterfaceRef<IClipTrackItem>(items[1]));
    EXPECT_EQ(items[1]->GetStartTime(), Seconds(2));

    // One Undo removes the clips and the tracks, as they were added in the same step.
    Undo(sequence);
    EXPECT_THAT(LayoutOf(sequence, kMediaType_Video), IsEmpty());
    EXPECT_EQ(sequence->GetEndTime(), kTime_Zero);
}

TEST_F(Sequences, AnInsertMakesMissingTracksAndMovesLaterClipsOnEveryTrack)
{
    const auto sequence = SequenceLasting(2);
    Insert(SelectMovie(1, 1), sequence, Seconds(2));
    // Two videos in one master clip need two video tracks, and the sequence has only one.
    const auto twoPictures = Select(MasterClipOf({DescribeMovie(3, 0), DescribeMovie(1, 0)}));

    // The time 2.01 s falls within a frame of 0.04 s and is taken back to 2 s, where one clip ends
    // and the next begins. The 3 s clip goes to the first track and the 1 s clip to a new one. The
    // later clip moves from 2 s to 5 s, by the longest inserted length, and so does its audio,
    // although no audio is inserted.
    ASSERT_EQ(Insert(twoPictures, sequence, Seconds(2.01)), kResultOK);
    EXPECT_EQ(LayoutOf(sequence, kMediaType_Video), (Layout{{{0, 2}, {2, 5}, {5, 6}}, {{2, 3}}}));
    EXPECT_EQ(LayoutOf(sequence, kMediaType_Audio), (Layout{{{0, 2}, {5, 6}}}));

    Undo(sequence);
    EXPECT_EQ(LayoutOf(sequence, kMediaType_Video), (Layout{{{0, 2}, {2, 3}}}));
    // After the undo the items belong to no sequence and can be inserted into another.
    EXPECT_EQ(Insert(twoPictures, EmptySequence()), kResultOK);
}

TEST_F(Sequences, ImpossibleEditsFailAndChangeNothing)
{
    const auto sequence = SequenceLasting(2);
    const auto outer = EmptySequence();
    // The outer sequence now plays the first one, and the items of this selection belong to it.
    // Several of the refusals below rest on that.
    const auto placed = Select(Nest(sequence), {.video = false});
    Insert(placed, outer);
    const auto addTrack = [&](const InterfaceRef<ITrack>& inTrack) {
        return ExecuteAsOneStep(sequence,
                                {Require<ISequenceEditor>(sequence)->CreateAddTrackAction(inTrack)});
    };

    // The time 1 s lies inside the clip from 0 to 2 s, and an insert does not split clips.
    EXPECT_EQ(Insert(SelectMovie(1, 1), sequence, Seconds(1)), kResultInvalidArgument);
    EXPECT_EQ(Insert(SelectMovie(1, 1), sequence, Seconds(-1)), kResultInvalidArgument);
    EXPECT_EQ(Insert(SelectMovie(1, 1), sequence, kTime_Invalid), kResultInvalidArgument);
    // These items are already in the outer sequence.
    EXPECT_EQ(Insert(placed, EmptySequence()), kResultInvalidArgument);
    // A sequence cannot contain itself, neither directly nor, as in the next line, through another
    // sequence that already plays it.
    EXPECT_EQ(Insert(Select(Nest(sequence)), sequence), kResultInvalidArgument);
    EXPECT_EQ(Insert(Select(Nest(outer)), sequence), kResultInvalidArgument);
    // The track's frame rate differs from that of the sequence. The track in the next line belongs
    // to another sequence.
    EXPECT_EQ(addTrack(TrackFactory::CreateVideoClipTrack(kFrameRate_VideoNTSC)), kResultInvalidArgument);
    EXPECT_EQ(addTrack(outer->GetTrackGroup(kMediaType_Audio)->GetTracks().at(0)), kResultInvalidArgument);

    EXPECT_EQ(LayoutOf(sequence, kMediaType_Video), (Layout{{{0, 2}}}));
    EXPECT_EQ(LayoutOf(sequence, kMediaType_Audio), (Layout{{{0, 2}}}));
}

TEST_F(Sequences, VideoLastsWholeFramesAndAudioLosesOnlyAnOverhangOfLessThanAFrame)
{
    // With frames of 0.04 s, 2.01 s of video are 50.25 frames and become 50, 2.03 s are 50.75 and
    // become 51, and 0.001 s still gets one frame. Audio of 2.03 s over 2 s of video is cut to 2
    // s, as the overhang is less than a frame, but 2.05 s stays. Without video there is nothing to
    // cut to, so 0.01 s stays.
    const struct
    {
        double video, audio, videoEnd, audioEnd;
    } kCases[] = {
        {2.01, 1.5, 2, 1.5}, {2.03, 0, 2.04, 0}, {0.001, 0, 0.04, 0},
        {2, 2.03, 2, 2},     {2, 2.05, 2, 2.05}, {0, 0.01, 0, 0.01},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.video << " s of video, " << c.audio << " s of audio");
        const auto sequence = EmptySequence();
        Insert(SelectMovie(c.video, c.audio), sequence);
        EXPECT_EQ(sequence->GetTrackGroup(kMediaType_Video)->GetEndTime(), Seconds(c.videoEnd));
        EXPECT_EQ(sequence->GetTrackGroup(kMediaType_Audio)->GetEndTime(), Seconds(c.audioEnd));
    }
}

TEST_F(Sequences, ASelectionHoldsWhatWasAskedForFromItsInPointOn)
{
    const auto movie = MasterClipOf({DescribeMovie(4, 2)});
    EXPECT_EQ(Select(movie)->GetItemCount(), 2U);
    EXPECT_THAT(Select(movie, {.video = false})->GetTrackItems(kMediaType_Video), IsEmpty());
    EXPECT_THAT(Select(movie, {.audio = false})->GetTrackItems(kMediaType_Audio), IsEmpty());
    EXPECT_EQ(Select(Nest(EmptySequence()))->GetItemCount(), 0U);

    // The audio lasts only 2 s, so nothing of it is left from 3 s on. The video keeps 4 - 3 = 1 s,
    // and its item starts at zero and not at the in point.
    const auto tail = Select(movie, {.inPoint = Seconds(3)});
    ASSERT_EQ(tail->GetItemCount(), 1U);
    const auto item = Require<IClipTrackItem>(tail->GetTrackItems(kMediaType_Video).at(0));
    EXPECT_EQ(item->GetClip()->GetInPoint(), Seconds(3));
    EXPECT_EQ(item->GetEndTime(), Seconds(1));
}

TEST_F(Sequences, ATrackGroupAloneLeadsThroughNestingToTheMedia)
{
    const auto movie = MasterClipOf({DescribeMovie(2, 2)});
    // Set on the master clip before it is inserted, and expected below on the clip that is reached
    // through the nesting.
    ExecuteAsOneStep(
        movie,
        {Require<IVideoClip>(movie->GetClip(kMediaType_Video, 0))->CreateSetScaleToFrameSizeAction(true)});
    // Only the track group outlives the block. It must keep alive all that it needs to play, down
    // to the inner sequence and its media.
    InterfaceRef<IVideoTrackGroup> group;
    {
        const auto inner = EmptySequence();
        const auto outer = EmptySequence();
        Insert(Select(movie), inner);
        Insert(Select(Nest(inner)), outer);
        group = Require<IVideoTrackGroup>(outer->GetTrackGroup(kMediaType_Video));
    }

    EXPECT_EQ(group->GetFrameRect(), kPALVideo.frameRect);
    const auto nested =
        group->GetTracks().at(0)->GetClipItems().at(0)->GetClip()->GetMediaClip()->GetSource();
    // The outer clip's source is a sequence and has no media. One level further down, the source
    // is the movie's media.
    EXPECT_FALSE(nested->GetMedia());
    const auto clip = Require<IVideoClip>(FirstVideoItem(nested->GetSequence())->GetClip()->GetMediaClip());
    EXPECT_TRUE(clip->GetScaleToFrameSize());
    EXPECT_FALSE(clip->GetFrameBlending());
    EXPECT_TRUE(clip->GetSource()->GetMedia() == MasterClipUtils::GetDeprecatedMedia(movie));
}

TEST_F(Sequences, ACloneStartsEqualAndIsEditedOnItsOwn)
{
    const auto sequence = SequenceLasting(2);
    const auto effect = AddEffect(sequence);
    const auto marker = MarkerFactory::CreateMarker(u"Kept", Seconds(1));
    ExecuteAsOneStep(
        sequence, {MarkersOf(sequence)->CreateAddMarkerAction(marker), effect->CreateSetBypassAction(true)});
    Require<IPropertyMap>(sequence)->SetValue("Flag", true);
    // A property shows its new value only after this call, so it has to come before the clone.
    Require<IPropertyMap>(sequence)->EndChange();

    const auto clone = sequence->Clone();
    // From here on only the original is edited, once for each kind of content: clips, names, a
    // marker, the bypass and a keyframe. The clone must show none of it.
    Insert(SelectMovie(1, 1), sequence);
    ExecuteAsOneStep(
        sequence, {sequence->CreateSetNameAction(u"Changed"), marker->CreateSetNameAction(u"Changed"),
                   effect->CreateSetBypassAction(false),
                   Require<IKeyframeParam>(effect->GetParams()[0])->CreateSetKeyframeAction({.value = 8})});

    EXPECT_EQ(sequence->GetName(), u"Changed");
    EXPECT_EQ(clone->GetName(), u"Sequence");
    EXPECT_EQ(LayoutOf(clone, kMediaType_Video), (Layout{{{0, 2}}}));
    EXPECT_EQ(MarkersOf(clone)->FindMarkerAtTime(Seconds(1))->GetName(), u"Kept");
    EXPECT_TRUE(ChainOf(clone)->GetComponents().at(0)->IsBypassed());
    EXPECT_EQ(ChainOf(clone)->GetComponents().at(0)->GetParams()[0]->GetValue(), ComponentValue(7));
    EXPECT_EQ(Require<IPropertyMap>(clone)->GetValue<bool>("Flag"), true);
    // The clone starts with an empty history, although the original had steps when it was cloned.
    EXPECT_FALSE(Undo(clone));
}

TEST_F(Sequences, AReleasedSequenceFreesItsItemsAndItsHistory)
{
    std::vector<ZUL::WeakReference> watched;
    // Held beyond the block on purpose: an effect knows its sequence and its clip but must not
    // keep them alive.
    InterfaceRef<IVideoFilterComponent> effect;
    {
        const auto inner = SequenceLasting(1);
        const auto sequence = EmptySequence();
        Insert(Select(Nest(inner)), sequence);
        effect = AddEffect(sequence);
        const auto marker = MarkerFactory::CreateMarker(u"", kTime_Zero);
        // Fills the history with actions that concern the sequence itself. If these counted as
        // owners of the sequence, it would keep itself alive and never be freed.
        ExecuteAsOneStep(sequence, {sequence->CreateSetNameAction(u"Renamed"),
                                    MarkersOf(sequence)->CreateAddMarkerAction(marker),
                                    MarkersOf(sequence)->CreateRemoveAllMarkersAction()});
        EXPECT_TRUE(effect->GetSequence() == sequence);
        EXPECT_TRUE(effect->GetTrackItem() == FirstVideoItem(sequence));
        watched = {Watch(sequence), Watch(inner), Watch(FirstVideoItem(sequence))};
    }

    for (const ZUL::WeakReference& object : watched)
        EXPECT_FALSE(object.Lock<ZULUnknown>());
    // Once the sequence is gone, the effect answers with an empty reference.
    EXPECT_FALSE(effect->GetSequence());
}

} // namespace
} // namespace CV
