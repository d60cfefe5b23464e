/*
 * Turns a file's modification time into a TimeStamp, and TimeStamps into text and back. The text
 * is written through Boost but read by hand, so the expected shape has to agree with what Boost
 * prints; if one side changes, times no longer survive the round trip. A missing time is written
 * as Boost's text for no time, which fails the shape check and reads back as nothing.
 */
#include "TimeStamps.h"

#include "Text.h"

#include <boost/date_time/posix_time/posix_time.hpp>

#include <algorithm>

namespace Ortiva {
namespace {

namespace pt = boost::posix_time;

// A 0 stands for any digit, and every other character for itself. The decimals start at index 20
// and there are 6 of them.
constexpr std::u16string_view kShape = u"0000-00-00T00:00:00.000000";
constexpr std::size_t kDecimalsStart = kShape.find(u'.') + 1;
constexpr std::size_t kDecimals = kShape.size() - kDecimalsStart;

/// What TimeStampToText writes, and nothing else.
bool HasTimeStampShape(std::u16string_view inText)
{
    const auto fits = [](char16_t inCharacter, char16_t inExpected) {
        return inExpected == u'0' ? inCharacter >= u'0' && inCharacter <= u'9' : inCharacter == inExpected;
    };
    // Boost leaves out a fraction of zero, hence the lengths 26 and 19. The size test also keeps
    // std::equal within kShape.
    return (inText.size() == kShape.size() || inText.size() == kShape.find(u'.')) &&
           std::equal(inText.begin(), inText.end(), kShape.begin(), fits);
}

} // namespace

TimeStamp GetTimeStamp(const tzacore::filesupport::File& inFile)
{
    const auto modified = inFile.Modified();
    // Floor rounds to the earlier tick for times before 1970 too.
    return modified ? std::chrono::floor<TimeStamp::duration>(*modified) : kNoTimeStamp;
}

std::u16string TimeStampToText(TimeStamp inTime)
{
    const pt::ptime time = inTime == kNoTimeStamp
                               ? pt::ptime(pt::not_a_date_time)
                               : pt::from_time_t(0) + pt::microseconds(inTime.time_since_epoch().count());
    return UTF8to16(pt::to_iso_extended_string(time));
}

/// Read by hand: a cache file holds a time for each preset, and Boost's parser would cost a good part of the
/// cached list.
std::optional<TimeStamp> TextToTimeStamp(std::u16string_view inText)
{
    using namespace std::chrono;
    if (!HasTimeStampShape(inText))
        return std::nullopt;
    const auto number = [&](std::size_t inStart, std::size_t inDigits) {
        int value = 0;
        for (const char16_t digit : inText.substr(inStart, inDigits))
            value = value * 10 + (digit - u'0');
        return value;
    };
    const year_month_day date{year(number(0, 4)), month(static_cast<unsigned>(number(5, 2))),
                              day(static_cast<unsigned>(number(8, 2)))};
    const hours hour(number(11, 2));
    const minutes minute(number(14, 2));
    const seconds second(number(17, 2));
    // The shape lets any digits through, such as February 30 or hour 24, so the ranges are checked
    // here.
    if (!date.ok() || hour >= days(1) || minute >= hours(1) || second >= minutes(1))
        return std::nullopt;
    const microseconds fraction(inText.size() > kDecimalsStart ? number(kDecimalsStart, kDecimals) : 0);
    return sys_days(date) + hour + minute + second + fraction;
}

} // namespace Ortiva
