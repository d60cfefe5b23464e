/*
 * Presents a timeline, a name and markers as one sequence with its own undo history and
 * properties. Reads go to the timeline or to the track groups that share it, while edits are
 * returned as actions. The formats are const in the timeline, so a sequence keeps the frame rate
 * and sample rate it was created with.
 */
#pragma once

#include "PropertyStore.h"
#include "actions/UndoHistory.h"
#include "markers/MarkerCollection.h"
#include "sequences/Timeline.h"

#include <host/project/Sequence.h>

namespace CV {

class Sequence : public ZUL::WeakComponent<Sequence, ISequence, ISequenceEditor, IMarkerOwner, UndoHistory,
                                           PropertyStore>
{
public:
    static constexpr Guid kIID{"79C3A5E1-04D8-4B2F-A697-3E8F52C0D1B4"};

    Sequence(std::u16string inName, std::shared_ptr<Timeline> inTimeline,
             InterfaceRef<MarkerCollection> inMarkers);

    // PlanInsertion compares the address of this object to detect a sequence nested in itself, so
    // a sequence must keep the same Timeline for its whole life.
    const Timeline& GetTimeline() const { return *mTimeline; }

    std::u16string GetName() const override { return *mName; }
    InterfaceRef<IAction> CreateSetNameAction(std::u16string inName) override;
    InterfaceRef<ITrackGroup> GetTrackGroup(MediaType inType) const override { return mGroups[inType]; }

    FrameRate GetVideoFrameRate() const override { return Video().frameRate; }
    ParamRect GetVideoFrameRect() const override { return Video().frameRect; }
    PixelAspectRatio GetPixelAspectRatio() const override { return Video().pixelAspectRatio; }
    FieldType GetFieldType() const override { return Video().fieldType; }
    FrameRate GetAudioFrameRate() const override { return Audio().sampleRate; }
    AudioChannelType GetAudioChannelType() const override { return Audio().channelType; }

    TickTime GetEndTime() const override;
    InterfaceRef<ISequence> Clone() const override;

    InterfaceRef<IAction> CreateAddTrackAction(const InterfaceRef<ITrack>& inTrack) override;
    InterfaceRef<IAction> CreateInsertSelectionAction(const InterfaceRef<ITrackItemSelection>& inSelection,
                                                      TickTime inTime, MediaType inAlignTo) override;

    InterfaceRef<IMarkers> GetMarkers() const override { return mMarkers; }

private:
    const VideoFormat& Video() const { return mTimeline->GetVideoFormat(); }
    const AudioFormat& Audio() const { return mTimeline->GetAudioFormat(); }

    Editable<std::u16string> mName;
    // Must be declared before mGroups, whose initializer reads it: members are initialized in
    // declaration order, whatever order the constructor lists them in.
    const std::shared_ptr<Timeline> mTimeline;
    // Made once in the constructor, so repeated calls of GetTrackGroup return the same object for
    // a media type.
    const PerMediaType<InterfaceRef<ITrackGroup>> mGroups;
    const InterfaceRef<MarkerCollection> mMarkers;
};

} // namespace CV
