#pragma once

#include <host/xmp/Ingredient.h>
#include <host/xmp/Meta.h>
#include <host/xmp/Track.h>

#include <deque>

namespace tzatemporalxmp {

/// Gathers the markers that start in a range of a document's time, from all tracks and from the pantry.
///
/// A pantry entry's markers appear wherever an ingredient plays them. Those of an entry that no ingredient
/// names keep their own times. Ingredients that repeat one another beyond reason are not followed to the end.
class XMPTemporalMetadataCollector
{
public:
    /// Whether the markers of pantry entries are gathered too.
    enum class Pantry
    {
        kFollow,
        kIgnore,
    };

    XMPTemporalMetadataCollector(const std::shared_ptr<const VantrelXMP::TXMPMeta>& inMeta,
                                 const TimeRange& inRange, Pantry inPantry = Pantry::kFollow);

    /// A taker that uses them one by one can give back the room of each as it goes.
    using Markers = std::deque<XMPTemporalMetadataInfo>;

    /// By start; at one start the document's own markers come first.
    const Markers& GetMarkers() const { return mMarkers; }
    Markers TakeMarkers() && { return std::move(mMarkers); }

private:
    Markers mMarkers;
};

} // namespace tzatemporalxmp
