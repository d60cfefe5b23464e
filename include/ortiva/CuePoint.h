#pragma once

#include <ortiva/Types.h>

#include <string>
#include <utility>
#include <vector>

namespace Ortiva {

enum class CuePointType : std::uint32_t
{
    kEvent = 0,
    kNavigation = 1,
};

/// Names and values, in order. Names may repeat.
using CuePointParameters = std::vector<std::pair<std::u16string, std::u16string>>;

/// A named instant of a sequence, as FLV and F4V outputs carry it.
struct CuePoint
{
    std::u16string name;
    TickTime time; ///< compared tick for tick
    CuePointType type = CuePointType::kEvent;
    CuePointParameters parameters;
    Guid id; ///< given by a cue point editor, and meaningless to any other; empty for none

    friend bool operator==(const CuePoint&, const CuePoint&) = default;
};

using CuePointList = std::vector<CuePoint>;

} // namespace Ortiva
