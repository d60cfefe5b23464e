/*
 * Turns dates in the ISO 8601 style into an instant and back. Parse drives a DateReader over the
 * text; the reader goes on after a mismatch and merely notes it, so one check at the end decides
 * whether there is a result. The instant is kept in UTC beside its zone: Parse subtracts the zone,
 * and ToString adds it again to get the local date and time.
 */
#include <host/xmp/DateTime.h>

#include <algorithm>

namespace VantrelXMP {
namespace {

using namespace std::chrono;

constexpr std::size_t kFractionDigits = 9;
constexpr std::string_view kDigits = "0123456789";

/// Reads a text from left to right, and remembers whether anything was not as expected.
class DateReader
{
public:
    explicit DateReader(std::string_view inText) : mRest(inText) {}

    bool WasAllRead() const { return mIsGood && mRest.empty(); }

    bool Skip(char inCharacter)
    {
        const bool isNext = mRest.starts_with(inCharacter);
        mRest.remove_prefix(isNext ? 1 : 0);
        return isNext;
    }

    void Expect(char inCharacter) { mIsGood &= Skip(inCharacter); }

    year_month_day ReadDate()
    {
        // The year needs exactly four digits and the month and day two; a day that its month lacks
        // passes here, and date.ok() in Parse turns it down.
        const year theYear(ReadNumber(4, 9999));
        Expect('-');
        const month theMonth(ReadNumber(2, 12));
        Expect('-');
        return theYear / theMonth / ReadNumber(2, 31);
    }

    minutes ReadHoursAndMinutes()
    {
        const hours theHours(ReadNumber(2, 23));
        Expect(':');
        return theHours + minutes(ReadNumber(2, 59));
    }

    seconds ReadSeconds() { return seconds(ReadNumber(2, 59)); }

    nanoseconds ReadFraction()
    {
        // Filling up with zeros on the right scales to nanoseconds: "25" becomes 250000000. Digits
        // past the ninth are cut off, so the number fits an int.
        std::string digits(ReadDigits());
        digits.resize(kFractionDigits, '0');
        return nanoseconds(std::stoi(digits));
    }

    minutes ReadZone()
    {
        if (Skip('Z'))
            return {};
        if (Skip('-'))
            return -ReadHoursAndMinutes();
        // With neither Z nor a sign this fails the whole text, as a zone is required.
        Expect('+');
        return ReadHoursAndMinutes();
    }

private:
    std::string_view ReadDigits()
    {
        const std::string_view digits = mRest.substr(0, mRest.find_first_not_of(kDigits));
        mRest.remove_prefix(digits.size());
        mIsGood &= !digits.empty();
        return digits;
    }

    int ReadNumber(std::size_t inWidth, int inLargest)
    {
        const std::string digits(ReadDigits());
        // The width is checked before std::stoi, which would throw on no digits or on too many.
        const int number = digits.size() == inWidth ? std::stoi(digits) : 0;
        mIsGood &= digits.size() == inWidth && number <= inLargest;
        return number;
    }

    std::string_view mRest;
    bool mIsGood = true;
};

std::string Padded(std::int64_t inNumber, std::size_t inWidth = 2)
{
    const std::string digits = std::to_string(inNumber);
    // std::min keeps the unsigned difference from wrapping when the number is wider than inWidth;
    // such a number is returned whole.
    return std::string(inWidth - std::min(inWidth, digits.size()), '0') + digits;
}

std::string FractionToString(nanoseconds inFraction)
{
    if (inFraction == nanoseconds::zero())
        return {};
    const std::string digits = Padded(inFraction.count(), kFractionDigits);
    // 5000000 ns is padded to "005000000" and trimmed to ".005". Zero has returned above, so some
    // digit other than 0 is found.
    return '.' + digits.substr(0, digits.find_last_not_of('0') + 1);
}

std::string ZoneToString(minutes inZone)
{
    if (inZone == minutes::zero())
        return "Z";
    // hh_mm_ss splits the magnitude and keeps the sign apart, so -90 minutes gives "-01:30".
    const hh_mm_ss zone(inZone);
    return (zone.is_negative() ? '-' : '+') + Padded(zone.hours().count()) + ':' +
           Padded(zone.minutes().count());
}

} // namespace

XMP_DateTime XMP_DateTime::FromTime(sys_time<nanoseconds> inTime)
{
    // Rounding down keeps the fraction from being negative before 1970: -0.25 s becomes -1 s and
    // 0.75 s.
    const sys_seconds whole = floor<seconds>(inTime);
    return {.utc = whole, .fraction = inTime - whole};
}

std::optional<XMP_DateTime> XMP_DateTime::Parse(std::string_view inText)
{
    DateReader reader(inText);
    const year_month_day date = reader.ReadDate();
    reader.Expect('T');
    seconds timeOfDay = reader.ReadHoursAndMinutes();
    nanoseconds fraction{};
    // Seconds may be left out, and a fraction can follow only where seconds do.
    if (reader.Skip(':')) {
        timeOfDay += reader.ReadSeconds();
        if (reader.Skip('.'))
            fraction = reader.ReadFraction();
    }
    const minutes zone = reader.ReadZone();
    if (!reader.WasAllRead() || !date.ok())
        return std::nullopt;
    // 2024-01-01T00:30+01:00 is stored as 23:30 UTC of the day before, with a zone of 60 minutes.
    return XMP_DateTime{sys_days(date) + timeOfDay - zone, fraction, zone};
}

std::string XMP_DateTime::ToString() const
{
    return DateToString() + 'T' + TimeOfDayToString() + FractionToString(fraction) + ZoneToString(zone);
}

std::string XMP_DateTime::DateToString() const
{
    const year_month_day date(floor<days>(utc + zone));
    return Padded(int(date.year()), 4) + '-' + Padded(unsigned(date.month())) + '-' +
           Padded(unsigned(date.day()));
}

std::string XMP_DateTime::TimeOfDayToString() const
{
    const hh_mm_ss time(utc + zone - floor<days>(utc + zone));
    return Padded(time.hours().count()) + ':' + Padded(time.minutes().count()) + ':' +
           Padded(time.seconds().count());
}

} // namespace VantrelXMP
