/*
 * Collects the markers that play in a time range, from a document and from the pantry entries it
 * is made of, into one list sorted by start. A Walk reads the documents once, then works through a
 * queue of uses, each a stretch of one document with the shift that maps it to the collected time.
 * Visiting a use copies its markers and queues the uses its ingredients make of other entries. The
 * collected markers share the nodes of the metadata tree and keep that tree alive.
 */
#include <host/xmp/Collector.h>

#include "DocumentParts.h"

#include <algorithm>
#include <deque>
#include <set>
#include <utility>

namespace tzatemporalxmp {
namespace {

using namespace VantrelXMP;

/// Both limits are for pantries whose entries play one another in a cycle, or many times over.
constexpr int kDeepestIngredient = 32;
// Counts markers and ingredients met on second and later visits. The first visit to a document is
// free, so a large pantry that is used once does not run into the limit.
constexpr std::size_t kMostRepeatedSteps = 200'000;

using Tree = std::shared_ptr<const TXMPMeta>;

/// By start; at one start in the order of the tracks and of their items. They share the tree's nodes.
std::vector<XMPTemporalMetadataInfo> ReadMarkers(const Node& inDocument, const Tree& inTree)
{
    std::vector<XMPTemporalMetadataInfo> markers;
    for (const Node& track : inDocument.GetItems(xmpDM::kTracks)) {
        const Node* const list = track.Find(xmpDM::kMarkers);
        if (track.kind != Node::Kind::kStruct || !list || !list->IsArray())
            continue;
        const std::optional<Rate> rate = RateOf(track);
        const auto trackType = std::make_shared<const std::string>(TrackTypeOf(track));
        for (const Node& item : list->children) {
            if (const std::optional<Timing> timing = ReadTiming(item, rate)) {
                // The pointer owns the whole tree but points at the item, so no node is copied and
                // the tree lives as long as the marker.
                markers.emplace_back(std::shared_ptr<const Node>(inTree, &item), trackType)
                    .SetTiming(timing->start, timing->duration);
            }
        }
    }
    // Visit finds its range by binary search, which needs this order.
    std::ranges::stable_sort(markers, {}, &XMPTemporalMetadataInfo::GetStart);
    return markers;
}

struct Document
{
    Document(const Node& inNode, const Tree& inTree)
        : ingredients(ReadIngredients(inNode)), markers(ReadMarkers(inNode, inTree))
    {}

    std::vector<XMP_internalIngredient> ingredients;
    std::vector<XMPTemporalMetadataInfo> markers;
    bool wasVisited = false;
};

/// A stretch of a document's own time that plays in the collected range.
struct Use
{
    Document* document;
    TimeRange range;
    TickTime shift; ///< from the document's time to the collected one

    // Lets mScheduled recognise a use it already holds: same document, same range and same shift.
    auto operator<=>(const Use&) const = default;
};

/// What inUse plays of one of its document's ingredients.
std::optional<Use> Follow(const Use& inUse, const XMP_internalIngredient& inIngredient, Document& inEntry)
{
    // Example in seconds: the use covers 5 to 10, toPart starts at 4 and lasts 6, fromPart starts
    // at 20 and lasts 3. Then start is 5, offset 1 and duration min(5, 2) = 2, so the entry plays
    // from 21 for 2 with a shift of 4 - 20 = -16. Its marker at 22 is collected at 6.
    const TimeRange& to = inIngredient.toPart;
    const TimeRange& from = inIngredient.fromPart;
    const TickTime start = std::max(inUse.range.start, to.start);
    const TickTime offset = start - to.start;
    const TickTime duration = std::min(std::min(inUse.range.End(), to.End()) - start, from.duration - offset);
    // A duration of zero still counts as a use, because Visit includes markers that start right at
    // either end of a range.
    if (duration < TickTime())
        return std::nullopt;
    return Use{&inEntry, {from.start + offset, duration}, inUse.shift + to.start - from.start};
}

class Walk
{
public:
    Walk(const Tree& inTree, XMPTemporalMetadataCollector::Pantry inPantry) : mTop(inTree->GetRoot(), inTree)
    {
        // With an empty pantry no ingredient is found and no entry is scheduled, so the top
        // document alone is collected.
        if (inPantry == XMPTemporalMetadataCollector::Pantry::kIgnore)
            return;
        // Where entries have the same instance ID, the first one is kept. The keys are views, so
        // the tree has to outlive the walk.
        for (const Node& entry : inTree->GetRoot().GetItems(xmpMM::kPantry))
            mPantry.try_emplace(InstanceIDOf(entry), entry, inTree);
    }

    XMPTemporalMetadataCollector::Markers Collect(const TimeRange& inRange) &&
    {
        Schedule({&mTop, inRange, {}}, 0);
        for (Document* const entry : EntriesThatNobodyNames())
            Schedule({entry, inRange, {}}, 0);
        // Visit holds a reference to the front while Schedule appends. A deque keeps that
        // reference valid, and the element is popped after the visit.
        for (; !mWaiting.empty(); mWaiting.pop_front())
            Visit(mWaiting.front().first, mWaiting.front().second);
        // Uses are visited in queue order with different shifts, so their markers arrive unsorted.
        // Those with equal starts stay in the order of the visits.
        std::ranges::stable_sort(mMarkers, {}, &XMPTemporalMetadataInfo::GetStart);
        return std::move(mMarkers);
    }

private:
    // These entries have no place in any timeline, so Collect takes them over the whole range
    // without a shift. A name counts wherever it stands, even in the entry itself.
    std::vector<Document*> EntriesThatNobodyNames()
    {
        std::set<std::string_view> named;
        const auto addNames = [&](const Document& inDocument) {
            for (const XMP_internalIngredient& ingredient : inDocument.ingredients)
                named.insert(ingredient.instanceID);
        };
        addNames(mTop);
        for (const auto& [id, entry] : mPantry)
            addNames(entry);

        std::vector<Document*> entries;
        for (auto& [id, entry] : mPantry) {
            if (!named.contains(id))
                entries.push_back(&entry);
        }
        return entries;
    }

    /// The picture and the sound of one clip are often two ingredients that make the same use.
    void Schedule(const Use& inUse, int inDepth)
    {
        // The queue makes the walk breadth-first, so a use is first met at its smallest depth and
        // dropping later repeats loses nothing to the depth limit.
        if (inDepth <= kDeepestIngredient && mScheduled.insert(inUse).second)
            mWaiting.emplace_back(inUse, inDepth);
    }

    void Visit(const Use& inUse, int inDepth)
    {
        Document& document = *inUse.document;
        const auto first = std::ranges::lower_bound(document.markers, inUse.range.start, {},
                                                    &XMPTemporalMetadataInfo::GetStart);
        // Markers are chosen by their start, so one that began before the range is left out even
        // if it reaches into it. The maximum keeps last from falling before first when a duration
        // is negative.
        const auto last =
            std::ranges::upper_bound(document.markers, std::max(inUse.range.start, inUse.range.End()), {},
                                     &XMPTemporalMetadataInfo::GetStart);
        if (std::exchange(document.wasVisited, true)) {
            if (mRepeatedSteps > kMostRepeatedSteps)
                return;
            mRepeatedSteps +=
                document.ingredients.size() + static_cast<std::size_t>(std::distance(first, last));
        }

        for (auto marker = first; marker != last; ++marker) {
            mMarkers.push_back(*marker);
            // Only the copy is shifted; the document's own marker keeps its time for further uses.
            // The duration is not cut at the end of the range.
            mMarkers.back().SetTiming(marker->GetStart() + inUse.shift, marker->GetDuration());
        }
        for (const XMP_internalIngredient& ingredient : document.ingredients) {
            const auto entry = mPantry.find(ingredient.instanceID);
            if (entry == mPantry.end())
                continue;
            if (const std::optional<Use> use = Follow(inUse, ingredient, entry->second))
                Schedule(*use, inDepth + 1);
        }
    }

    Document mTop;
    // A map leaves its elements in place, which the Document pointers in the uses rely on.
    std::map<std::string_view, Document> mPantry;
    std::set<Use> mScheduled;
    std::deque<std::pair<Use, int>> mWaiting;
    std::size_t mRepeatedSteps = 0;
    XMPTemporalMetadataCollector::Markers mMarkers;
};

} // namespace

XMPTemporalMetadataCollector::XMPTemporalMetadataCollector(const std::shared_ptr<const TXMPMeta>& inMeta,
                                                           const TimeRange& inRange, Pantry inPantry)
    : mMarkers(Walk(inMeta, inPantry).Collect(inRange))
{}

} // namespace tzatemporalxmp
