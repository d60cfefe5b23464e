#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace VantrelXMP {

/// Whether inPacket starts with "<" or a blank in code units of inUnitSize bytes in that byte order, which is
/// how a packet without a byte-order mark tells its encoding.
bool OpensInUnits(std::string_view inPacket, std::size_t inUnitSize, bool inIsBigEndian);

/// The packet in UTF-8 when it is in UTF-32 of either byte order, which the XML reader does not know. It is
/// told by a byte-order mark, or by its first character as OpensInUnits does. Nothing for a packet in any
/// other encoding. Raises XMP_Error for a character that UTF-32 cannot hold.
std::optional<std::string> ConvertFromUTF32(std::string_view inPacket);

} // namespace VantrelXMP
