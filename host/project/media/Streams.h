/*
 * Declares the video and audio streams of a media object. Each pairs a constant native description
 * with an editable set of overrides, so that clearing an override brings the native value back.
 * The getters combine the two, and changes go through the actions that the CreateSet methods
 * return.
 */
#pragma once

#include "actions/Editable.h"

#include <host/project/Media.h>

#include <host/foundation/Component.h>

namespace CV::Deprecated {

class VideoStream : public ZUL::Component<VideoStream, IVideoStream, IVideoStreamTiming>
{
public:
    explicit VideoStream(const VideoDescription& inNative) : mNative(inNative) {}

    TickTime GetDuration() const override;
    FrameRate GetFrameRate() const override;
    // The frame rectangle has no override and is always the native one.
    ParamRect GetFrameRect() const override { return mNative.format.frameRect; }
    PixelAspectRatio GetPixelAspectRatio() const override;
    FieldType GetFieldType() const override;

    bool IsStillImage() const override { return mNative.kind == VideoKind::kStillImage; }
    bool IsStillSequence() const override { return mNative.kind == VideoKind::kStillSequence; }

    bool GetRemovePulldown() const override { return mOverrides->removePulldown; }
    bool GetIgnoreAlpha() const override { return mOverrides->ignoreAlpha; }
    bool GetInvertAlpha() const override { return mOverrides->invertAlpha; }

    InterfaceRef<IAction> CreateSetFrameRateOverrideAction(bool inOverride, FrameRate inRate) override;
    InterfaceRef<IAction> CreateSetPixelAspectRatioOverrideAction(bool inOverride,
                                                                  PixelAspectRatio inRatio) override;
    InterfaceRef<IAction> CreateSetFieldTypeOverrideAction(bool inOverride, FieldType inType) override;
    InterfaceRef<IAction> CreateSetRemovePulldownAction(bool inRemove) override;
    InterfaceRef<IAction> CreateSetIgnoreAlphaAction(bool inIgnore) override;
    InterfaceRef<IAction> CreateSetInvertAlphaAction(bool inInvert) override;

private:
    // An empty optional means that the native value applies. The flags have no native counterpart
    // and start out off.
    struct Overrides
    {
        std::optional<FrameRate> frameRate;
        std::optional<PixelAspectRatio> pixelAspectRatio;
        std::optional<FieldType> fieldType;
        // Changes the natural rate, and so the duration once frameRate is also set. Ten seconds at
        // 30 frames per second hold 300 frames; removal leaves 240, which last 8 seconds at an
        // override of 30.
        bool removePulldown = false;
        bool ignoreAlpha = false;
        bool invertAlpha = false;
    };

    /// The rate at which the frames that are left after pulldown removal last as long as the media.
    FrameRate GetNaturalRate() const;

    // A copy that is never modified, so overrides can be dropped without loss.
    const VideoDescription mNative;
    Editable<Overrides> mOverrides{Overrides()};
};

// The simpler counterpart of VideoStream: only the sample rate can be overridden, and the channel
// type is the native one.
class AudioStream : public ZUL::Component<AudioStream, IAudioStream>
{
public:
    explicit AudioStream(const AudioDescription& inNative) : mNative(inNative) {}

    TickTime GetDuration() const override;
    FrameRate GetSampleRate() const override;
    AudioChannelType GetChannelType() const override { return mNative.format.channelType; }

    InterfaceRef<IAction> CreateSetSampleRateOverrideAction(bool inOverride, FrameRate inRate) override;

private:
    const AudioDescription mNative;
    // One optional is the whole editable state here, so the action replaces it without naming a
    // field.
    Editable<std::optional<FrameRate>> mRateOverride;
};

} // namespace CV::Deprecated
