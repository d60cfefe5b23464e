#pragma once

#include <host/foundation/TickTime.h>

#include <algorithm>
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

    /// When they share time, or one is an instant within the other, its ends included. Ranges that only touch
    /// share nothing: what ends where another begins plays no part in it.
    bool Overlaps(const TimeRange& inOther) const
    {
        const TickTime latestStart = std::max(start, inOther.start);
        const TickTime earliestEnd = std::min(End(), inOther.End());
        return latestStart < earliestEnd ||
               (latestStart == earliestEnd &&
                (duration == tzamediatypes::kTime_Zero || inOther.duration == tzamediatypes::kTime_Zero));
    }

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
