#pragma once

#include "FrameCount.h"

#include <host/xmp/Ingredient.h>
#include <host/xmp/Track.h>

/// The temporal parts of a document, which is a packet's root or a pantry entry.
namespace tzatemporalxmp {

std::vector<XMPTrack> ReadTracks(const VantrelXMP::Node& inDocument);

std::string_view TrackTypeOf(const VantrelXMP::Node& inTrack);

/// Nothing for a rate that cannot be read, which makes the bare counts of that track unreadable too.
std::optional<Rate> RateOf(const VantrelXMP::Node& inTrack);

/// Zero for a field that is not there, nothing for one that cannot be read.
std::optional<TickTime> ReadTime(const VantrelXMP::Node& inMarker, const VantrelXMP::Name& inField,
                                 std::optional<Rate> inRate);

struct Timing
{
    TickTime start;
    TickTime duration;
};

/// Nothing for an item of a track's xmpDM:markers that is no marker, or one whose times cannot be read.
std::optional<Timing> ReadTiming(const VantrelXMP::Node& inItem, std::optional<Rate> inRate);
std::vector<XMP_internalIngredient> ReadIngredients(const VantrelXMP::Node& inDocument);

/// From an item of xmpMM:Ingredients.
XMP_internalIngredient ReadIngredient(const VantrelXMP::Node& inReference);

/// The item of xmpMM:Ingredients for a document that is used whole.
VantrelXMP::Node MakeIngredient(const VantrelXMP::Node& inDocument);

/// Empty when it has none.
std::string_view InstanceIDOf(const VantrelXMP::Node& inDocument);

} // namespace tzatemporalxmp
