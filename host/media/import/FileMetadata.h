#pragma once

#include <host/xmp/Meta.h>

#include <optional>
#include <string>
#include <string_view>

namespace Zorrin {

/// The XMP that a source's file holds.
struct SourceTree
{
    std::optional<VantrelXMP::TXMPMeta> meta; ///< nothing when the file holds none, or none that can be read
    std::string packet;                       ///< the text as the file holds it, which meta was parsed from
};

/// Reads the source's XMP, logging it as left out when it cannot be read.
SourceTree ReadSourceTree(std::u16string_view inPath);

} // namespace Zorrin
