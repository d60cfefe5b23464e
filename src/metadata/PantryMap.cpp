#include "PantryMap.h"

#include <algorithm>

namespace Ortiva {
namespace {

using tzatemporalxmp::kAllTime;
using tzatemporalxmp::TimeRange;
using Ingredient = tzatemporalxmp::XMP_internalIngredient;

constexpr std::size_t kMostRangesOfAnEntry = 256;

/// What a window that overlaps the ingredient uses of it, in the ingredient's own time.
TimeRange MapIntoIngredient(const TimeRange& inWindow, const Ingredient& inIngredient)
{
    const TimeRange& to = inIngredient.toPart;
    const TimeRange& from = inIngredient.fromPart;
    const TickTime offset = inWindow.start - to.start;
    TimeRange used =
        offset < kTime_Zero
            ? TimeRange{from.start, std::min(inWindow.End() - to.start, to.duration)}
            : TimeRange{from.start + offset, std::min(inWindow.duration, from.duration - offset)};
    used.duration = std::max(used.duration, kTime_Zero);
    return used;
}

/// Answers the range that is new to the entry, and whose ingredients are therefore still to be followed.
std::optional<TimeRange> RecordUse(PantryEntry& ioEntry, const TimeRange& inRange)
{
    std::vector<TimeRange>& ranges = ioEntry.usedRanges;
    if (ranges.size() > kMostRangesOfAnEntry || std::ranges::count(ranges, inRange) != 0)
        return std::nullopt;
    return ranges.emplace_back(ranges.size() < kMostRangesOfAnEntry ? inRange : kAllTime);
}

} // namespace

PantryMap ReadPantryMap(const TXMPMeta& inMeta)
{
    PantryMap pantry;
    const std::size_t count = inMeta.CountArrayItems(xmpMM::kPantry);
    for (std::size_t index = 1; index <= count; ++index) {
        PantryEntry entry;
        TXMPUtils::DuplicateSubtree(inMeta, TXMPUtils::ComposeArrayItemPath(xmpMM::kPantry, index),
                                    entry.meta, VantrelXMP::kWholePacket);
        if (std::string id = entry.meta.GetProperty(xmpMM::kInstanceID).value_or(""); !id.empty())
            pantry.emplace(std::move(id), std::move(entry));
    }
    return pantry;
}

void CollectUsedPantryRanges(TXMPMeta& inMeta, TickTime inStart, TickTime inDuration, PantryMap& ioPantry)
{
    // A list of work and not a recursion, since a chain of entries may be longer than the stack is deep.
    std::vector<std::pair<TXMPMeta*, TimeRange>> waiting{{&inMeta, {inStart, inDuration}}};
    while (!waiting.empty()) {
        const auto [document, window] = waiting.back();
        waiting.pop_back();
        for (const Ingredient& ingredient : XMPDocOpsTemporal::OpenXMP(*document).GetIngredientList()) {
            const auto found = ioPantry.find(ingredient.instanceID);
            if (found == ioPantry.end() || !ingredient.toPart.Overlaps(window))
                continue;
            PantryEntry& entry = found->second;
            if (const auto used = RecordUse(entry, MapIntoIngredient(window, ingredient)))
                waiting.emplace_back(&entry.meta, *used);
        }
    }
}

} // namespace Ortiva
