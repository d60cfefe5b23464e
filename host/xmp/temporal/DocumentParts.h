#pragma once

#include <host/xmp/Ingredient.h>
#include <host/xmp/Track.h>

/// The temporal parts of a document, which is a packet's root or a pantry entry.
namespace tzatemporalxmp {

std::vector<XMPTrack> ReadTracks(const VantrelXMP::Node& inDocument);
std::vector<XMP_internalIngredient> ReadIngredients(const VantrelXMP::Node& inDocument);

/// From an item of xmpMM:Ingredients.
XMP_internalIngredient ReadIngredient(const VantrelXMP::Node& inReference);

/// The item of xmpMM:Ingredients for a document that is used whole.
VantrelXMP::Node MakeIngredient(const VantrelXMP::Node& inDocument);

/// Empty when it has none.
std::string_view InstanceIDOf(const VantrelXMP::Node& inDocument);

} // namespace tzatemporalxmp
