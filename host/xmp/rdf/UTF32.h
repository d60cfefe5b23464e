#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace VantrelXMP {

/// The packet in UTF-8 when it is in UTF-32 of either byte order, which the XML reader does not know. It is
/// told by its first character, which is "<" or a byte-order mark. Nothing for a packet in any other
/// encoding. Raises XMP_Error for a character that UTF-32 cannot hold.
std::optional<std::string> ConvertFromUTF32(std::string_view inPacket);

} // namespace VantrelXMP
