#pragma once

#include <host/xmp/Meta.h>

#include <optional>
#include <string_view>

namespace Zorrin {

/// The XMP that a source's file holds, parsed; nothing when it holds none, or none that can be read, which is
/// logged as left out.
std::optional<VantrelXMP::TXMPMeta> ReadSourceTree(std::u16string_view inPath);

} // namespace Zorrin
