#pragma once

#include <host/foundation/TickTime.h>

#include <string>

namespace tzatemporalxmp {

using tzamediatypes::TickTime;

/// A stretch of time; all of it by default.
struct TimeRange
{
    TickTime start;
    TickTime duration = tzamediatypes::kTime_Max;

    /// At most kTime_Max.
    TickTime End() const { return start + duration; }

    /// Ranges that only touch overlap too.
    bool Overlaps(const TimeRange& inOther) const { return End() >= inOther.start && inOther.End() >= start; }

    auto operator<=>(const TimeRange&) const = default;
};

inline constexpr TimeRange kAllTime;

/// One use of another document, as xmpMM:Ingredients records it. A part that is missing, or names no time
/// that can be read, is the whole time range.
struct XMP_internalIngredient
{
    std::string instanceID; ///< names the ingredient's pantry entry
    TimeRange fromPart;     ///< what is used, in the ingredient's time
    TimeRange toPart;       ///< where that plays, in this document's time
};

} // namespace tzatemporalxmp
