#pragma once

#include <host/project/Types.h>

/// A project's formats; at first 720 x 480 at the NTSC rate, and stereo at 48 kHz.
/// Project settings hand out and take copies of their video and audio settings.
namespace CV {

inline constexpr Guid kProjectSettingsClassID{"7B4E29C8-F103-4D6A-95B7-C82D0E61A3F9"};
inline constexpr Guid kAudioSettingsClassID{"E6913D5A-48B7-4C02-A1F8-2975B3C4D06E"};

class IVideoSettings : public ZULUnknown
{
public:
    static constexpr Guid kIID{"20C5B7F4-9D3E-4681-8A2C-6B0F41E9D875"};

    virtual VideoFormat GetFormat() const = 0;
    virtual void SetFrameRate(FrameRate inRate) = 0;
    virtual void SetFrameRect(const ParamRect& inRect) = 0;
};

class IAudioSettings : public ZULUnknown
{
public:
    static constexpr Guid kIID{"56A5A3D2-A0BA-4568-A8A0-8FCFCA0C3F77"};

    virtual AudioFormat GetFormat() const = 0;
    virtual void SetFrameRate(FrameRate inRate) = 0;

    /// Sets the channel type.
    virtual void Operation7(AudioChannelType inChannelType) = 0;
};

/// Also answers IProjectAudioSettings.
class IProjectSettings : public ZULUnknown
{
public:
    static constexpr Guid kIID{"BAE39472-420F-4924-8C6D-8374BF58F650"};

    virtual InterfaceRef<IVideoSettings> GetVideoSettings() const = 0;
    virtual void SetVideoSettings(const InterfaceRef<IVideoSettings>& inSettings) = 0;
};

class IProjectAudioSettings : public ZULUnknown
{
public:
    static constexpr Guid kIID{"E8C7F78F-73EA-4E23-8E3F-5BBA59BBECBC"};

    virtual InterfaceRef<IAudioSettings> GetAudioSettings() const = 0;
    virtual void SetAudioSettings(const InterfaceRef<IAudioSettings>& inSettings) = 0;
};

} // namespace CV
