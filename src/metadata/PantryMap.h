#pragma once

#include "Packet.h"

#include <map>

namespace Ortiva {

struct PantryEntry
{
    std::vector<tzatemporalxmp::TimeRange> usedRanges; ///< in the entry's own time
    TXMPMeta meta;
};

/// By instance ID.
using PantryMap = std::map<std::string, PantryEntry>;

/// Leaves out an item without an instance ID, and one with that of an earlier item.
PantryMap ReadPantryMap(const TXMPMeta& inMeta);

/// Records what a window of the document uses of each entry, through all levels of ingredients.
/// An entry that is used in very many different ways counts as used whole, which also ends any cycle.
void CollectUsedPantryRanges(TXMPMeta& inMeta, TickTime inStart, TickTime inDuration, PantryMap& ioPantry);

} // namespace Ortiva
