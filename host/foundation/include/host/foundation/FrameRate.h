#pragma once

#include <cstdint>

namespace tzamediatypes {

/// Divisible by every common frame and sample rate, the NTSC rates included.
inline constexpr std::int64_t kTicksPerSecond = 254'016'000'000;

/// A video frame rate or an audio sample rate, held as ticks per frame.
/// The default one is zero, which stands for a still or for no stream and has 0 ticks per frame.
class FrameRate
{
public:
    constexpr FrameRate() = default;

    /// Exact for a value such as 29.97 that stands for an NTSC rate. Zero unless the value is above 0.
    explicit FrameRate(double inFramesPerSecond);

    /// Zero unless inTicksPerFrame is above 0.
    static constexpr FrameRate Create(std::int64_t inTicksPerFrame)
    {
        FrameRate rate;
        rate.mTicksPerFrame = inTicksPerFrame > 0 ? inTicksPerFrame : 0;
        return rate;
    }

    /// inFrames frames in inSeconds seconds, to the nearest tick. Zero unless both are above 0.
    static constexpr FrameRate FromRatio(std::int32_t inFrames, std::int32_t inSeconds = 1)
    {
        if (inFrames <= 0 || inSeconds <= 0)
            return {};
        const __int128 ticks = (static_cast<__int128>(kTicksPerSecond) * inSeconds + inFrames / 2) / inFrames;
        return ticks > INT64_MAX ? FrameRate() : Create(static_cast<std::int64_t>(ticks));
    }

    constexpr std::int64_t GetTicksPerFrame() const { return mTicksPerFrame; }
    constexpr bool IsZero() const { return mTicksPerFrame == 0; }

    /// Frames per second.
    constexpr double GetValue() const
    {
        return IsZero() ? 0.0 : static_cast<double>(kTicksPerSecond) / static_cast<double>(mTicksPerFrame);
    }

    friend constexpr bool operator==(FrameRate, FrameRate) = default;

private:
    std::int64_t mTicksPerFrame = 0;
};

inline constexpr FrameRate kFrameRate_Zero;
inline constexpr FrameRate kFrameRate_23976 = FrameRate::FromRatio(24000, 1001);
inline constexpr FrameRate kFrameRate_Film24 = FrameRate::FromRatio(24);
inline constexpr FrameRate kFrameRate_VideoPAL = FrameRate::FromRatio(25);
inline constexpr FrameRate kFrameRate_VideoNTSC = FrameRate::FromRatio(30000, 1001);
inline constexpr FrameRate kFrameRate_Video30 = FrameRate::FromRatio(30);
inline constexpr FrameRate kFrameRate_VideoPAL_HD = FrameRate::FromRatio(50);
inline constexpr FrameRate kFrameRate_VideoNTSC_HD = FrameRate::FromRatio(60000, 1001);
inline constexpr FrameRate kFrameRate_Video60 = FrameRate::FromRatio(60);
inline constexpr FrameRate kFrameRate_Audio22050 = FrameRate::FromRatio(22050);
inline constexpr FrameRate kFrameRate_Audio32000 = FrameRate::FromRatio(32000);
inline constexpr FrameRate kFrameRate_Audio44100 = FrameRate::FromRatio(44100);
inline constexpr FrameRate kFrameRate_Audio48000 = FrameRate::FromRatio(48000);
inline constexpr FrameRate kFrameRate_Audio88200 = FrameRate::FromRatio(88200);
inline constexpr FrameRate kFrameRate_Audio96000 = FrameRate::FromRatio(96000);
inline constexpr FrameRate kFrameRate_Audio192000 = FrameRate::FromRatio(192000);

} // namespace tzamediatypes

namespace ZUL {

/// One frame per millisecond.
inline constexpr tzamediatypes::FrameRate kFrameRate_Video1000 = tzamediatypes::FrameRate::FromRatio(1000);

} // namespace ZUL
