/*
 * Converts between times, frame numbers and timecode text. A Timecode keeps a frame number at the
 * rate of its display, and Labels turns such numbers into clock-style fields and back, with the
 * drop-frame arithmetic. Displays that do not count on a clock show the bare frame number. Signs
 * are handled outside Labels, which is given magnitudes only.
 */
#include <host/foundation/Timecode.h>

#include <host/foundation/Strings.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace tzamediatypes;

namespace ZUL {
namespace {

/// Clock-style counting: every second has the same number of labels, and drop-frame timecode leaves out the
/// first few labels of each minute but every tenth.
class Labels
{
public:
    // A rate of 29.97 counts 30 labels per second and drops 2 of them, and 59.94 counts 60 and
    // drops 4. The minimum of 1 keeps a zero rate from causing a division by zero.
    Labels(FrameRate inRate, bool inDropsFrames)
        : mPerSecond(std::max<std::int64_t>(std::llround(inRate.GetValue()), 1)),
          mDropped(inDropsFrames ? mPerSecond / 15 : 0)
    {}

    std::string TextOfFrame(std::int64_t inFrame) const
    {
        // In 29.97 drop-frame, frame 1799 is 00;00;59;29. Frame 1800 has 2 labels dropped before
        // it, so it is label 1802, or 00;01;00;02.
        const std::int64_t label = inFrame + DroppedBeforeFrame(inFrame);
        const std::int64_t seconds = label / mPerSecond;
        const char separator = mDropped > 0 ? ';' : ':';
        // As wide as the highest label: 3 digits for milliseconds, 5 at 48000 per second.
        const std::size_t lastDigits = std::max<std::size_t>(std::to_string(mPerSecond - 1).size(), 2);
        return Padded(seconds / 3600, 2) + separator + Padded(seconds / 60 % 60, 2) + separator +
               Padded(seconds % 60, 2) + separator + Padded(label % mPerSecond, lastDigits);
    }

    /// The fields are hours, minutes, seconds and frames, or only the last ones of these.
    __int128 FrameOfFields(std::vector<std::int64_t> inFields) const
    {
        // Missing fields are the leading ones, so 1:10 means one second and 10 frames. More than
        // kFieldCount fields would make the count wrap around.
        inFields.insert(inFields.begin(), kFieldCount - inFields.size(), 0);
        // 128 bits hold the result even when each field is as large as 64 bits allow.
        const __int128 seconds = (static_cast<__int128>(inFields[0]) * 60 + inFields[1]) * 60 + inFields[2];
        const __int128 label = seconds * mPerSecond + inFields[3];
        const __int128 minutes = label / (60 * mPerSecond);
        // Takes off the labels dropped up to here: label 1802 lies in minute 1, so 2 come off and
        // frame 1800 is left.
        return label - mDropped * (minutes - minutes / 10);
    }

    static constexpr std::size_t kFieldCount = 4;

private:
    static std::string Padded(std::int64_t inNumber, std::size_t inDigits)
    {
        const std::string text = std::to_string(inNumber);
        return std::string(inDigits - std::min(inDigits, text.size()), '0') + text;
    }

    std::int64_t DroppedBeforeFrame(std::int64_t inFrame) const
    {
        const std::int64_t shortMinute = 60 * mPerSecond - mDropped;
        // The first minute of each ten keeps all its labels. At 30 labels per second that is one
        // minute of 1800 frames and nine of 1798, or 17982 in all.
        const std::int64_t tenMinutes = 10 * shortMinute + mDropped;
        const std::int64_t begunMinutes =
            std::max<std::int64_t>(inFrame % tenMinutes - mDropped, 0) / shortMinute;
        return mDropped * (9 * (inFrame / tenMinutes) + begunMinutes);
    }

    // Has to stay ahead of mDropped, which is initialized from it.
    std::int64_t mPerSecond;
    std::int64_t mDropped;
};

bool CountsOnAClock(TimeDisplay inDisplay)
{
    // Audio samples have no rate in the table but are still shown as a clock, with the sample as
    // last field.
    return inDisplay == TimeDisplay::kAudioSamples || !GetFrameRateForTimeDisplay(inDisplay, {}).IsZero();
}

/// Empty when a field is no number.
std::vector<std::int64_t> SplitFields(std::string_view inText)
{
    std::vector<std::int64_t> fields;
    for (;;) {
        const std::size_t separator = inText.find_first_of(":;.");
        const auto field = tzacore::utility::StringToNumber<std::int64_t>(inText.substr(0, separator));
        // StringToTime has already taken off a leading minus, so another one is an error.
        if (!field || *field < 0)
            return {};
        fields.push_back(*field);
        if (separator == std::string_view::npos)
            return fields;
        inText.remove_prefix(separator + 1);
    }
}

} // namespace

Timecode::Timecode(TickTime inTime, FrameRate inRate, TimeDisplay inDisplay)
    : mDisplay(inDisplay), mRate(GetFrameRateForTimeDisplay(inDisplay, inRate)),
      mFrame(inTime.ToFrame64(mRate))
{}

TickTime Timecode::GetTime() const
{
    return TickTime::FrameToTime(mFrame, mRate);
}

std::u16string Timecode::GetString() const
{
    const std::int64_t frames = std::abs(mFrame);
    const std::string text = CountsOnAClock(mDisplay)
                                 ? Labels(mRate, IsTimeDisplayDropFrame(mDisplay)).TextOfFrame(frames)
                                 : std::to_string(frames);
    return tzacore::utility::UTF8to16(mFrame < 0 ? '-' + text : text);
}

std::optional<TickTime> Timecode::StringToTime(std::u16string_view inText, FrameRate inRate,
                                               TimeDisplay inDisplay)
{
    const FrameRate rate = GetFrameRateForTimeDisplay(inDisplay, inRate);
    const bool isNegative = inText.starts_with(u'-');
    const auto fields = SplitFields(tzacore::utility::UTF16to8(inText.substr(isNegative ? 1 : 0)));
    const bool onAClock = CountsOnAClock(inDisplay);
    if (rate.IsZero() || fields.empty() || fields.size() > (onAClock ? Labels::kFieldCount : 1))
        return std::nullopt;

    const __int128 frame =
        onAClock ? Labels(rate, IsTimeDisplayDropFrame(inDisplay)).FrameOfFields(fields) : fields[0];
    // Checked before the value is narrowed to 64 bits. As this is the magnitude, it limits
    // negative times too.
    if (frame > kTime_Max.ToFrame64(rate))
        return std::nullopt;
    return TickTime::FrameToTime(static_cast<std::int64_t>(isNegative ? -frame : frame), rate);
}

std::int64_t Timecode::FramesInADay(FrameRate inRate, bool inDropsFrames)
{
    constexpr std::int64_t kHoursInADay = 24;
    // At 29.97 drop-frame, 2592000 labels less 2 for each of 1296 minutes leave 2589408 frames.
    return static_cast<std::int64_t>(Labels(inRate, inDropsFrames).FrameOfFields({kHoursInADay, 0, 0, 0}));
}

} // namespace ZUL
