/*
 * Keeps a project's video and audio formats, starting from an NTSC DV picture and 48 kHz stereo
 * sound. ProjectSettings owns the formats, while the settings objects it returns carry copies.
 * Changing such an object has no effect on the project until it is passed to the setter.
 */
#pragma once

#include <host/project/ProjectSettings.h>

#include <host/foundation/Component.h>

namespace CV {

inline constexpr VideoFormat kDefaultVideoFormat{.frameRate = tzamediatypes::kFrameRate_VideoNTSC,
                                                 .frameRect = {0, 0, 720, 480},
                                                 .pixelAspectRatio = tzamediatypes::kPixelAspectRatio_DVNTSC,
                                                 .fieldType = FieldType::kLowerFirst};

inline constexpr AudioFormat kDefaultAudioFormat{.sampleRate = tzamediatypes::kFrameRate_Audio48000,
                                                 .channelType = AudioChannelType::kStereo};

class AudioSettings : public ZUL::Component<AudioSettings, IAudioSettings>
{
public:
    // The default argument lets audio settings be built without a project, from the same format a
    // new project starts with.
    explicit AudioSettings(const AudioFormat& inFormat = kDefaultAudioFormat) : mFormat(inFormat) {}

    AudioFormat GetFormat() const override { return mFormat; }
    // For audio the frame rate is the sample rate, so one frame lasts one sample, by default
    // 1/48000 of a second.
    void SetFrameRate(FrameRate inRate) override { mFormat.sampleRate = inRate; }
    void Operation7(AudioChannelType inChannelType) override { mFormat.channelType = inChannelType; }

private:
    AudioFormat mFormat;
};

class ProjectSettings : public ZUL::Component<ProjectSettings, IProjectSettings, IProjectAudioSettings>
{
public:
    InterfaceRef<IVideoSettings> GetVideoSettings() const override;
    void SetVideoSettings(const InterfaceRef<IVideoSettings>& inSettings) override;

    InterfaceRef<IAudioSettings> GetAudioSettings() const override;
    void SetAudioSettings(const InterfaceRef<IAudioSettings>& inSettings) override;

private:
    VideoFormat mVideoFormat = kDefaultVideoFormat;
    AudioFormat mAudioFormat = kDefaultAudioFormat;
};

} // namespace CV
