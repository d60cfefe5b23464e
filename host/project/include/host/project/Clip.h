#pragma once

#include <host/project/Actions.h>

namespace CV {

namespace Deprecated {
class ISource;
}

/// The video or the audio of a source. A master clip shares it with all the track items made from it.
class IMediaClip : public ZULUnknown
{
public:
    static constexpr Guid kIID{"73D1A6F8-0B59-4E2C-96A7-F48C3E15D092"};

    virtual InterfaceRef<Deprecated::ISource> GetSource() const = 0;
};

/// A media clip of video. Also answers IPropertyMap. Both switches start out off.
class IVideoClip : public IMediaClip
{
public:
    static constexpr Guid kIID{"C8C4F0D8-B583-4F64-83AE-208E8D5BC09C"};
    using Extends = IMediaClip;

    /// Whether a change of frame rate mixes neighbouring frames, rather than repeating and dropping them.
    virtual bool GetFrameBlending() const = 0;

    /// Whether the picture is fitted into the sequence's frame, rather than centred there at its own size.
    virtual bool GetScaleToFrameSize() const = 0;

    virtual InterfaceRef<IAction> CreateSetFrameBlendingAction(bool inBlend) = 0;
    virtual InterfaceRef<IAction> CreateSetScaleToFrameSizeAction(bool inScale) = 0;
};

/// One track item's use of a media clip.
class IClip : public ZULUnknown
{
public:
    static constexpr Guid kIID{"2F6B84C1-95E0-4D7A-B318-0C7D5A92E6F4"};

    virtual InterfaceRef<IMediaClip> GetMediaClip() const = 0;

    /// The time in the source, as interpreted, that plays at the item's start.
    virtual TickTime GetInPoint() const = 0;
};

} // namespace CV
