/*
 * Reads and writes the start time that an XMP packet carries. Reading tries a broadcast-wave
 * sample count first, then one of two timecode structs, and turns what it finds into ticks.
 * Writing fills only the start timecode struct, with a label made at the rate of the time display,
 * or at the caller's rate where the display has none. Some functions take packet bytes and parse
 * them first, the others work on a tree that is parsed already.
 */
#include "StartTimecode.h"

#include "Text.h"

#include <ortiva/XMPPackets.h>
#include <ortiva/XMPProperties.h>

#include <host/foundation/Timecode.h>

#include <algorithm>
#include <sstream>

namespace Ortiva {
namespace {

using tzamediatypes::GetFrameRateForTimeDisplay;
using tzamediatypes::kFrameRate_VideoNTSC;
using tzamediatypes::kTime_Max;

// Both limits are themselves allowed. The lower one also turns away the 0 that ReadSampleRate
// gives for an unreadable rate, which must not become a divisor.
constexpr std::int32_t kLowestSampleRate = 1000;
constexpr std::int32_t kHighestSampleRate = 192000;

/// The number that the text starts with, and 0 when it starts with none. Nothing for one that does not fit.
template <class Integer>
std::optional<Integer> ReadInteger(const std::string& inText)
{
    // "12abc" gives 12 and "abc" gives 0. "3000000000" read as a 32-bit integer fails with
    // 2147483647 left in number, and so gives nothing.
    std::istringstream stream(inText);
    // Another global locale could accept grouped digits such as "48,000".
    stream.imbue(std::locale::classic());
    Integer number = 0;
    stream >> number;
    // A stream fails in both cases, but leaves its type's limit for a number that is too large.
    return stream.fail() && number != 0 ? std::nullopt : std::optional(number);
}

bool IsNotDecimalDigit(char inCharacter)
{
    return inCharacter < '0' || inCharacter > '9';
}

// A sign, a space or a decimal point anywhere makes the rate 0, where ReadInteger alone would take
// "48000.5" as 48000. A missing property ends as 0 too.
std::int32_t ReadSampleRate(const TXMPMeta& inMeta)
{
    const std::string text = inMeta.GetProperty(xmpDM::kAudioSampleRate).value_or("");
    return std::ranges::any_of(text, IsNotDecimalDigit) ? 0 : ReadInteger<std::int32_t>(text).value_or(0);
}

std::optional<TickTime> ReadBroadcastWaveTime(const TXMPMeta& inMeta)
{
    const std::string reference = inMeta.GetProperty(bext::kTimeReference).value_or("");
    const std::optional<std::int64_t> samples = ReadInteger<std::int64_t>(reference);
    const std::int32_t sampleRate = ReadSampleRate(inMeta);
    // The empty text needs a test of its own, because ReadInteger makes it 0, which is a valid
    // sample position.
    if (reference.empty() || !samples || sampleRate < kLowestSampleRate || sampleRate > kHighestSampleRate)
        return std::nullopt;

    // 96000 samples at a rate of 48000 make two seconds. A result at or beyond the limits of time
    // on either side counts as an overflow.
    const TickTime time = tzamediatypes::RatioTimeToTime(*samples, sampleRate);
    const bool hasOverflowed = time >= kTime_Max || time <= kTime_Zero - kTime_Max;
    if (hasOverflowed)
        return std::nullopt;
    return ZUL::Timecode(time, FrameRate::FromRatio(sampleRate), TimeDisplay::kAudioSamples).GetTime();
}

/// A count of frames is written at the output's own rate, so that is the one to read it with.
FrameRate RateOfTimecode(const TXMPMeta& inMeta, TimeDisplay inDisplay)
{
    if (inDisplay != TimeDisplay::kFrames)
        return GetFrameRateForTimeDisplay(inDisplay, kFrameRate_VideoNTSC);
    const std::string text = inMeta.GetProperty(xmpDM::kVideoFrameRate).value_or("");
    // A missing or unreadable rate becomes 0.0 and then NTSC, so the timecode is not read at a
    // rate of zero.
    const FrameRate rate(tzacore::utility::StringToNumber<double>(text).value_or(0.0));
    return rate.IsZero() ? kFrameRate_VideoNTSC : rate;
}

struct FoundTimecode
{
    TickTime start;
    TimeDisplay display = TimeDisplay::kUnknown;
};

std::optional<FoundTimecode> ReadTimecode(const TXMPMeta& inMeta, const XMPName& inTimecode)
{
    const auto format = inMeta.GetStructField(inTimecode, xmpDM::kTimeFormat);
    const auto value = inMeta.GetStructField(inTimecode, xmpDM::kTimeValue);
    if (!format || !value)
        return std::nullopt;
    const TimeDisplay display = GetDisplayModeForTimecodeFormat(UTF8to16(*format));
    const auto start =
        ZUL::Timecode::StringToTime(UTF8to16(*value), RateOfTimecode(inMeta, display), display);
    if (!start)
        return std::nullopt;
    return FoundTimecode{*start, display};
}

bool HasAlternativeTimecode(const TXMPMeta& inMeta)
{
    // A missing value also compares unequal to "", so HasTimecode has to rule that out first. With
    // an empty value the start timecode is used instead.
    return HasTimecode(inMeta, xmpDM::kAltTimecode) &&
           inMeta.GetStructField(xmpDM::kAltTimecode, xmpDM::kTimeValue) != "";
}

/// The first there is of the broadcast-wave time reference, the alternative timecode and the start timecode.
std::optional<FoundTimecode> FindTimecode(const TXMPMeta& inMeta, bool& outIsAlternative)
{
    // The flag tells which struct was chosen, not whether it could be read: an alternative
    // timecode that does not convert gives nothing, with the flag still true. A time reference
    // wins over both and leaves it false.
    outIsAlternative = false;
    if (const std::optional<TickTime> reference = ReadBroadcastWaveTime(inMeta))
        return FoundTimecode{*reference, TimeDisplay::kAudioSamples};
    outIsAlternative = HasAlternativeTimecode(inMeta);
    return ReadTimecode(inMeta, outIsAlternative ? xmpDM::kAltTimecode : xmpDM::kStartTimecode);
}

/// A timecode label is a time of day, and wraps where a day of labels ends, as a movie's timecode track does.
/// A count of frames or samples does not.
TickTime TimeOfDay(TickTime inStart, FrameRate inRate, TimeDisplay inDisplay)
{
    // The empty fallback rate makes a display without a rate of its own come out as zero. A
    // negative start is returned as it is, since the remainder below would be negative too.
    if (GetFrameRateForTimeDisplay(inDisplay, {}).IsZero() || inStart < kTime_Zero)
        return inStart;
    const std::int64_t day = ZUL::Timecode::FramesInADay(inRate, IsTimeDisplayDropFrame(inDisplay));
    // At 25 frames per second a day has 2160000 frames, so frame 2160025 becomes frame 25, one
    // second past midnight.
    return TickTime::FrameToTime(inStart.ToFrame64(inRate) % day, inRate);
}

} // namespace

void WriteStartTimecode(TXMPMeta& ioMeta, TickTime inStart, TimeDisplay inDisplay, FrameRate inFrameRate)
{
    const FrameRate rate = GetFrameRateForTimeDisplay(inDisplay, inFrameRate);
    const ZUL::Timecode timecode(TimeOfDay(inStart, rate, inDisplay), rate, inDisplay);
    ioMeta.SetStructField(xmpDM::kStartTimecode, xmpDM::kTimeFormat,
                          UTF16to8(GetTimecodeFormatForDisplayMode(inDisplay)));
    ioMeta.SetStructField(xmpDM::kStartTimecode, xmpDM::kTimeValue, UTF16to8(timecode.GetString()));
}

bool HasTimecode(const TXMPMeta& inMeta, const XMPName& inTimecode)
{
    return inMeta.GetStructField(inTimecode, xmpDM::kTimeFormat) &&
           inMeta.GetStructField(inTimecode, xmpDM::kTimeValue);
}

bool IsAudioDisplay(TimeDisplay inDisplay)
{
    return inDisplay == TimeDisplay::kAudioSamples || inDisplay == TimeDisplay::kMilliseconds;
}

void SetStartTimeCode(BinaryData& ioPacket, TickTime inStart, TimeDisplay inDisplay)
{
    // A packet that does not parse raises here, outside the Attempt below, with ioPacket
    // unchanged.
    TXMPMeta meta = ParsePacket(ioPacket);
    // These displays have no word among the XMP time formats, so the struct would get an empty
    // format that reads back as kUnknown.
    if (inDisplay == TimeDisplay::kUnknown || IsAudioDisplay(inDisplay))
        inDisplay = TimeDisplay::k2997Drop;
    Attempt([&] {
        WriteStartTimecode(meta, inStart, inDisplay, RateOfTimecode(meta, inDisplay));
        ioPacket = SerializePacket(meta);
    });
}

// The result tells whether the time came from somewhere other than the alternative timecode, not
// whether there is one. A packet without any timecode returns true with outFound false; an empty
// packet returns false.
bool GetStartTimeCode(const BinaryData& inPacket, TickTime& outStart, bool& outFound)
{
    // Cleared before the parse, so it is false even when the parse raises; outStart is still
    // untouched then.
    outFound = false;
    const TXMPMeta meta = ParsePacket(inPacket);
    outStart = kTime_Zero;
    if (inPacket.IsEmpty())
        return false;

    bool isAlternative = false;
    const std::optional<FoundTimecode> found = FindTimecode(meta, isAlternative);
    outStart = found ? found->start : kTime_Zero;
    outFound = found.has_value();
    return !isAlternative;
}

std::optional<SourceTimecode> ReadSourceTimecode(const TXMPMeta* inMeta)
{
    if (!inMeta)
        return std::nullopt;
    try {
        bool isAlternative = false;
        const auto found = FindTimecode(*inMeta, isAlternative);
        if (!found)
            return std::nullopt;
        return SourceTimecode{.start = found->start, .dropFrame = IsTimeDisplayDropFrame(found->display)};
    } catch (const VantrelXMP::XMP_Error&) {
        // An XMP error counts as no timecode here, whereas GetStartTimeCode lets it reach its
        // caller.
        return std::nullopt;
    }
}

} // namespace Ortiva
