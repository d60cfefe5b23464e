/*
 * Defines a track as an ordered list of items with a fixed format, and the format value by which
 * tracks and timelines are matched. A track can exist on its own, and a flag records whether it
 * has joined a sequence. Items and flag change through actions.
 */
#pragma once

#include "sequences/ClipTrackItem.h"

namespace CV {

struct TrackFormat
{
    MediaType mediaType;
    FrameRate rate;
    // Stays kUnknown for video, so two video formats can differ by rate alone.
    AudioChannelType channelType = AudioChannelType::kUnknown;

    static TrackFormat ForVideo(FrameRate inRate) { return {kMediaType_Video, inRate}; }

    static TrackFormat ForAudio(const AudioFormat& inFormat)
    {
        return {kMediaType_Audio, inFormat.sampleRate, inFormat.channelType};
    }

    // Decides in PlanAddTrack whether a track fits. A new field takes part at once, so ForVideo
    // and ForAudio must both give it a consistent value.
    friend bool operator==(const TrackFormat&, const TrackFormat&) = default;
};

class Track : public ZUL::Component<Track, ITrack>
{
public:
    static constexpr Guid kIID{"D2597E40-8A1B-4C67-93FD-71B6A8E5C039"};

    explicit Track(const TrackFormat& inFormat, ItemList inItems = {}, bool inIsInSequence = false);

    InterfaceRef<Track> Clone() const;

    const TrackFormat& GetFormat() const { return mFormat; }
    const ItemList& GetItems() const { return *mItems; }
    TickTime GetEndTime() const;

    bool IsInSequence() const { return *mIsInSequence; }
    InterfaceRef<IAction> CreateEnterSequenceAction() { return mIsInSequence.CreateSetAction(true); }

    /// Puts inItem before the first item that starts at inTime or later, by the starts as they are now.
    InterfaceRef<IAction> CreateListItemAction(const InterfaceRef<ClipTrackItem>& inItem, TickTime inTime);

    std::vector<InterfaceRef<IClipTrackItem>> GetClipItems() const override;
    std::vector<InterfaceRef<ITrackItem>> GetTrackItems() const override;

private:
    const TrackFormat mFormat;
    Editable<ItemList> mItems;
    Editable<bool> mIsInSequence;
};

using TrackList = std::vector<InterfaceRef<Track>>;

} // namespace CV
