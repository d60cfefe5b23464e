#pragma once

#include <host/project/Clip.h>

namespace CV {

/// The stretch [start, end) of a track, in the sequence's time.
class ITrackItem : public ZULUnknown
{
public:
    static constexpr Guid kIID{"3B70E2A9-86C4-4F5D-9E12-A4D65F83C0B7"};

    virtual TickTime GetStartTime() const = 0;
    virtual TickTime GetEndTime() const = 0;
};

/// An item that plays a clip. Also answers ITrackItemComponents.
class IClipTrackItem : public ITrackItem
{
public:
    static constexpr Guid kIID{"E8035A1F-A95C-40F6-AD36-065DDF89F4D2"};
    using Extends = ITrackItem;

    virtual InterfaceRef<IClip> GetClip() const = 0;
};

class ITrack : public ZULUnknown
{
public:
    static constexpr Guid kIID{"8E15D4B0-29F7-4C63-B8A5-6F3902E7D14C"};

    /// In time order. They never overlap, but there may be gaps.
    virtual std::vector<InterfaceRef<IClipTrackItem>> GetClipItems() const = 0;

    /// The clip items, and then the empty item that fills the track from their end to kTime_Max.
    virtual std::vector<InterfaceRef<ITrackItem>> GetTrackItems() const = 0;
};

/// A sequence's video or audio. It stays usable after the sequence has been released.
class ITrackGroup : public ZULUnknown
{
public:
    static constexpr Guid kIID{"5C9A63F1-D048-47BE-82D6-E37B14A05F98"};

    /// Video tracks from the bottom one up.
    virtual std::vector<InterfaceRef<ITrack>> GetTracks() const = 0;

    /// The end of its last clip; zero without one.
    virtual TickTime GetEndTime() const = 0;
};

class IVideoTrackGroup : public ITrackGroup
{
public:
    static constexpr Guid kIID{"DD0D9EEA-2665-4332-AF1B-8C9E56ECE56D"};
    using Extends = ITrackGroup;

    virtual VideoFormat GetVideoFormat() const = 0;

    ParamRect GetFrameRect() const { return GetVideoFormat().frameRect; }

    /// The shape of the pixels in GetFrameRect.
    PixelAspectRatio Operation5() const { return GetVideoFormat().pixelAspectRatio; }
};

class IAudioTrackGroup : public ITrackGroup
{
public:
    static constexpr Guid kIID{"E2520795-ED7E-45F4-B5A7-AB94C457E375"};
    using Extends = ITrackGroup;

    virtual AudioFormat GetAudioFormat() const = 0;
};

/// Empty tracks, for a sequence of the same rate and channel type.
namespace TrackFactory {

InterfaceRef<ITrack> CreateVideoClipTrack(FrameRate inFrameRate);
InterfaceRef<ITrack> CreateAudioClipTrack(const AudioFormat& inFormat);

} // namespace TrackFactory
} // namespace CV
