#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace VantrelXMP {

/// An instant, and the time zone in which it is written.
struct XMP_DateTime
{
    std::chrono::sys_seconds utc;
    std::chrono::nanoseconds fraction{}; ///< of a second
    std::chrono::minutes zone{};         ///< east of UTC

    /// In UTC.
    static XMP_DateTime FromTime(std::chrono::sys_time<std::chrono::nanoseconds> inTime);

    /// Reads "2024-02-29T13:05:09.25+01:00", where the seconds and their fraction may be left out. Nothing
    /// for any other text, and so also for a date without a time or a zone, which names no instant.
    static std::optional<XMP_DateTime> Parse(std::string_view inText);

    /// The form that Parse reads, and two pieces of it: "2024-02-29" and "13:05:09".
    std::string ToString() const;
    std::string DateToString() const;
    std::string TimeOfDayToString() const;
};

} // namespace VantrelXMP
