#pragma once

#include <host/project/Actions.h>
#include <host/project/MediaInfo.h>

/// Imported media, and how the user wants it interpreted. A stream answers with its overrides applied;
/// IMedia::GetDescription has the values that the importer found.
namespace CV::Deprecated {

class IStream : public ZULUnknown
{
public:
    static constexpr Guid kIID{"1C8E5F70-A43B-4962-B5D8-67F0E29A4C13"};

    /// An overridden rate plays the same frames or samples, and so changes the duration.
    virtual TickTime GetDuration() const = 0;
};

class IVideoStream : public IStream
{
public:
    static constexpr Guid kIID{"7F8451CE-D092-458E-B29B-E4E3E88B0916"};
    using Extends = IStream;

    /// The override; without one the media's own rate, or four fifths of it while pulldown is removed.
    virtual FrameRate GetFrameRate() const = 0;
    virtual ParamRect GetFrameRect() const = 0;
    virtual PixelAspectRatio GetPixelAspectRatio() const = 0;
    virtual FieldType GetFieldType() const = 0;

    virtual bool IsStillImage() const = 0;
    virtual bool IsStillSequence() const = 0;

    virtual bool GetRemovePulldown() const = 0;
    virtual bool GetIgnoreAlpha() const = 0;
    virtual bool GetInvertAlpha() const = 0;

    virtual InterfaceRef<IAction> CreateSetRemovePulldownAction(bool inRemove) = 0;
    virtual InterfaceRef<IAction> CreateSetPixelAspectRatioOverrideAction(bool inOverride,
                                                                          PixelAspectRatio inRatio) = 0;
    virtual InterfaceRef<IAction> CreateSetFieldTypeOverrideAction(bool inOverride, FieldType inType) = 0;
    virtual InterfaceRef<IAction> CreateSetIgnoreAlphaAction(bool inIgnore) = 0;
    virtual InterfaceRef<IAction> CreateSetInvertAlphaAction(bool inInvert) = 0;
};

/// Answered by every video stream.
class IVideoStreamTiming : public ZULUnknown
{
public:
    static constexpr Guid kIID{"228373CE-7619-4BB3-9BF3-15832B224C68"};

    /// As IVideoStream::GetFrameRate.
    virtual FrameRate GetFrameRate() const = 0;

    /// A rate of zero overrides nothing.
    virtual InterfaceRef<IAction> CreateSetFrameRateOverrideAction(bool inOverride, FrameRate inRate) = 0;
};

class IAudioStream : public IStream
{
public:
    static constexpr Guid kIID{"E0476A9D-3F12-4C58-81BE-59C3D7A6F024"};
    using Extends = IStream;

    virtual FrameRate GetSampleRate() const = 0;
    virtual AudioChannelType GetChannelType() const = 0;

    /// A rate of zero overrides nothing.
    virtual InterfaceRef<IAction> CreateSetSampleRateOverrideAction(bool inOverride, FrameRate inRate) = 0;
};

class IMedia : public ZULUnknown
{
public:
    static constexpr Guid kIID{"48B9D025-7E6C-4A13-AF94-B2815C07E3D6"};

    virtual std::uint32_t GetImporterID() const = 0;
    virtual bool HasFileSource() const = 0;

    /// The media info that this media came from, and what it said about it.
    virtual InterfaceRef<IMediaInfo> GetMediaInfo() const = 0;
    virtual const MediaDescription& GetDescription() const = 0;

    /// An IVideoStream or an IAudioStream; empty when the media has none of that type.
    virtual InterfaceRef<IStream> GetStream(MediaType inType) const = 0;

    /// That of the longer stream.
    virtual TickTime GetDuration() const = 0;
};

namespace MediaFactory {

/// Answers kResultInvalidArgument, and leaves outMedia alone, for an index that the media info does not have.
Result CreateFileMedia(const InterfaceRef<IMediaInfo>& inMediaInfo, std::uint32_t inIndex,
                       InterfaceRef<IMedia>& outMedia);

} // namespace MediaFactory
} // namespace CV::Deprecated
