/*
 * Works out the effective timing and format of video and audio streams from their native
 * description and the user's overrides. Getters prefer an override and fall back to the native
 * value. Durations are recomputed on each call, by stretching the native duration by the ratio of
 * the new frame or sample length to the old one. The setters only build actions.
 */
#include "media/Streams.h"

#include <algorithm>

namespace CV::Deprecated {
namespace {

/// Pulldown spreads four frames of film over five of video.
constexpr std::int64_t kFilmFrames = 4;
constexpr std::int64_t kVideoFrames = 5;

// The result is truncated toward zero, and clamped between 0 and the ticks of kTime_Max.
std::int64_t ScaleTicks(std::int64_t inTicks, std::int64_t inNumerator, std::int64_t inDenominator)
{
    // The product of two 64-bit values can exceed 64 bits, so it is formed in 128.
    const __int128 scaled = static_cast<__int128>(inTicks) * inNumerator / inDenominator;
    return static_cast<std::int64_t>(std::clamp<__int128>(scaled, 0, tzamediatypes::kTime_Max.GetTicks()));
}

/// How long what lasts inDuration at inRate lasts at inNewRate.
TickTime Retime(TickTime inDuration, FrameRate inRate, FrameRate inNewRate)
{
    // Without an original rate there is no ratio to scale by, so the duration stays as it is.
    if (inRate.IsZero())
        return inDuration;
    // Ticks per frame run opposite to the rate: 10 seconds at 25 frames per second, played at 50,
    // halve the ticks per frame and last 5 seconds.
    return TickTime::TicksToTime(
        ScaleTicks(inDuration.GetTicks(), inNewRate.GetTicksPerFrame(), inRate.GetTicksPerFrame()));
}

template <class T>
std::optional<T> OverrideIf(bool inOverride, T inValue)
{
    return inOverride ? std::optional(inValue) : std::nullopt;
}

std::optional<FrameRate> RateOverrideIf(bool inOverride, FrameRate inRate)
{
    // A zero rate counts as no override, so the native rate stays in force.
    return OverrideIf(inOverride && !inRate.IsZero(), inRate);
}

} // namespace

TickTime VideoStream::GetDuration() const
{
    // A still has no frames to retime, so rate overrides do not affect it. Its native duration is
    // used if positive, else the default one.
    if (IsStillImage())
        return mNative.duration > tzamediatypes::kTime_Zero ? mNative.duration : kStillImageDuration;
    // Without a rate override both rates are equal and the native duration comes back, with or
    // without pulldown removal.
    return Retime(mNative.duration, GetNaturalRate(), GetFrameRate());
}

FrameRate VideoStream::GetNaturalRate() const
{
    const FrameRate rate = mNative.format.frameRate;
    if (!GetRemovePulldown())
        return rate;
    // Dropping one frame in five makes each remaining frame last 5/4 as long: 1000 ticks become
    // 1250, so 30 frames per second become 24.
    return FrameRate::Create(ScaleTicks(rate.GetTicksPerFrame(), kVideoFrames, kFilmFrames));
}

FrameRate VideoStream::GetFrameRate() const
{
    return mOverrides->frameRate.value_or(GetNaturalRate());
}

PixelAspectRatio VideoStream::GetPixelAspectRatio() const
{
    return mOverrides->pixelAspectRatio.value_or(mNative.format.pixelAspectRatio);
}

FieldType VideoStream::GetFieldType() const
{
    return mOverrides->fieldType.value_or(mNative.format.fieldType);
}

InterfaceRef<IAction> VideoStream::CreateSetFrameRateOverrideAction(bool inOverride, FrameRate inRate)
{
    // With inOverride false this stores an empty optional, which clears an earlier override.
    return mOverrides.CreateSetAction(&Overrides::frameRate, RateOverrideIf(inOverride, inRate));
}

InterfaceRef<IAction> VideoStream::CreateSetPixelAspectRatioOverrideAction(bool inOverride,
                                                                           PixelAspectRatio inRatio)
{
    return mOverrides.CreateSetAction(&Overrides::pixelAspectRatio, OverrideIf(inOverride, inRatio));
}

InterfaceRef<IAction> VideoStream::CreateSetFieldTypeOverrideAction(bool inOverride, FieldType inType)
{
    return mOverrides.CreateSetAction(&Overrides::fieldType, OverrideIf(inOverride, inType));
}

InterfaceRef<IAction> VideoStream::CreateSetRemovePulldownAction(bool inRemove)
{
    return mOverrides.CreateSetAction(&Overrides::removePulldown, inRemove);
}

InterfaceRef<IAction> VideoStream::CreateSetIgnoreAlphaAction(bool inIgnore)
{
    return mOverrides.CreateSetAction(&Overrides::ignoreAlpha, inIgnore);
}

InterfaceRef<IAction> VideoStream::CreateSetInvertAlphaAction(bool inInvert)
{
    return mOverrides.CreateSetAction(&Overrides::invertAlpha, inInvert);
}

TickTime AudioStream::GetDuration() const
{
    // Works as for video, with the sample rate in place of the frame rate: 10 seconds recorded at
    // 48000 and read at 24000 last 20.
    return Retime(mNative.duration, mNative.format.sampleRate, GetSampleRate());
}

FrameRate AudioStream::GetSampleRate() const
{
    return mRateOverride->value_or(mNative.format.sampleRate);
}

InterfaceRef<IAction> AudioStream::CreateSetSampleRateOverrideAction(bool inOverride, FrameRate inRate)
{
    return mRateOverride.CreateSetAction(RateOverrideIf(inOverride, inRate));
}

} // namespace CV::Deprecated
