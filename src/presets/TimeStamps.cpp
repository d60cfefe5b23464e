#include "TimeStamps.h"

#include "Text.h"

#include <boost/date_time/posix_time/posix_time.hpp>

#include <algorithm>

namespace Ortiva {
namespace {

namespace pt = boost::posix_time;

/// Boost reads far more than it writes, and overflows on some of it.
bool HasTimeStampShape(std::u16string_view inText)
{
    constexpr std::u16string_view kShape = u"0000-00-00T00:00:00.000000";
    const auto fits = [](char16_t inCharacter, char16_t inExpected) {
        return inExpected == u'0' ? inCharacter >= u'0' && inCharacter <= u'9' : inCharacter == inExpected;
    };
    return (inText.size() == kShape.size() || inText.size() == kShape.find(u'.')) &&
           std::equal(inText.begin(), inText.end(), kShape.begin(), fits);
}

} // namespace

TimeStamp GetTimeStamp(const tzacore::filesupport::File& inFile)
{
    const auto modified = inFile.Modified();
    return modified ? std::chrono::floor<TimeStamp::duration>(*modified) : kNoTimeStamp;
}

std::u16string TimeStampToText(TimeStamp inTime)
{
    const pt::ptime time = inTime == kNoTimeStamp
                               ? pt::ptime(pt::not_a_date_time)
                               : pt::from_time_t(0) + pt::microseconds(inTime.time_since_epoch().count());
    return UTF8to16(pt::to_iso_extended_string(time));
}

std::optional<TimeStamp> TextToTimeStamp(std::u16string_view inText)
{
    if (!HasTimeStampShape(inText))
        return std::nullopt;
    try {
        const pt::time_duration sinceEpoch =
            pt::from_iso_extended_string(UTF16to8(inText)) - pt::from_time_t(0);
        return TimeStamp(std::chrono::microseconds(sinceEpoch.total_microseconds()));
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}

} // namespace Ortiva
