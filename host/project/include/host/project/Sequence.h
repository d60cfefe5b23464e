#pragma once

#include <host/project/Selection.h>

#include <string>

namespace CV {

/// Video tracks and audio tracks of a fixed format, with markers.
/// Also answers ISequenceEditor, IMarkerOwner, IActionExecutor and IPropertyMap.
class ISequence : public ZULUnknown
{
public:
    static constexpr Guid kIID{"4D27F9B3-A165-40E8-9B7C-82C5E30D6A41"};

    virtual std::u16string GetName() const = 0;
    virtual InterfaceRef<IAction> CreateSetNameAction(std::u16string inName) = 0;

    /// An IVideoTrackGroup or an IAudioTrackGroup; never empty.
    virtual InterfaceRef<ITrackGroup> GetTrackGroup(MediaType inType) const = 0;

    virtual FrameRate GetVideoFrameRate() const = 0;
    virtual ParamRect GetVideoFrameRect() const = 0;
    virtual PixelAspectRatio GetPixelAspectRatio() const = 0;
    virtual FieldType GetFieldType() const = 0;
    virtual FrameRate GetAudioFrameRate() const = 0;
    virtual AudioChannelType GetAudioChannelType() const = 0;

    /// The end of the last clip on any track; zero without one.
    virtual TickTime GetEndTime() const = 0;

    /// With tracks, items, effects, markers and properties of its own, and no undo history.
    /// The items play the same media clips.
    virtual InterfaceRef<ISequence> Clone() const = 0;
};

/// Where these actions fail, they answer kResultInvalidArgument.
class ISequenceEditor : public ZULUnknown
{
public:
    static constexpr Guid kIID{"B93E0657-FC28-4A71-A6D0-4E19D7C2835B"};

    /// Adds the track after the others of its type.
    /// Fails for a track of another format than the sequence's, and for one that is in a sequence already.
    virtual InterfaceRef<IAction> CreateAddTrackAction(const InterfaceRef<ITrack>& inTrack) = 0;

    /// Places the selection's own items, video and audio, at the start of the frame or sample (by inAlignTo)
    /// that inTime lies in, and moves what follows out of their way. The first item of each type goes onto
    /// the first track, the second onto the second; missing tracks are made.
    ///
    /// Fails for a time that is negative or inside a clip, for a selection that is in a sequence already, and
    /// where the sequence would come to contain itself.
    virtual InterfaceRef<IAction>
    CreateInsertSelectionAction(const InterfaceRef<ITrackItemSelection>& inSelection, TickTime inTime,
                                MediaType inAlignTo) = 0;
};

/// How an application renders its preview files. It brings the object; this host keeps no such files.
class IVideoPreviewCompileSettings : public ZULUnknown
{
public:
    static constexpr Guid kIID{"17C6A8E2-53DB-4F04-B29A-F0648D3E7C15"};
};

namespace SequenceFactory {

/// A sequence without tracks.
InterfaceRef<ISequence> CreateSequence(std::u16string inName, const VideoFormat& inVideo,
                                       const AudioFormat& inAudio);

} // namespace SequenceFactory
} // namespace CV
