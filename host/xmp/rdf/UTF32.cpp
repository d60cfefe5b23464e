/*
 * Recognises a packet in UTF-32 and turns it into UTF-8, four bytes at a time. ConvertFromUTF32
 * settles the byte order first, then passes the whole units through ReadUnit and AppendUTF8 and
 * checks the bytes left over. A packet that shows neither order is answered with nothing, whereas
 * a bad character raises XMP_Error.
 */
#include "UTF32.h"

#include <host/foundation/Strings.h>
#include <host/xmp/Error.h>

namespace VantrelXMP {
namespace {

using namespace std::string_view_literals;

constexpr std::size_t kUnitSize = 4;

char32_t ReadUnit(std::string_view inUnit, bool inIsBigEndian)
{
    char32_t character = 0;
    for (std::size_t i = 0; i < kUnitSize; ++i) {
        const auto byte = static_cast<unsigned char>(inUnit[inIsBigEndian ? i : kUnitSize - 1 - i]);
        character = character << 8 | byte;
    }
    return character;
}

void AppendUTF8(std::string& ioText, char32_t inCharacter)
{
    if (inCharacter > 0x10FFFF || (inCharacter >= 0xD800 && inCharacter <= 0xDFFF))
        throw XMP_Error("The packet is not well-formed UTF-32");
    tzacore::utility::AppendCharacter(ioText, inCharacter);
}

} // namespace

bool OpensInUnits(std::string_view inPacket, std::size_t inUnitSize, bool inIsBigEndian)
{
    for (const char first : "< \t\r\n"sv) {
        std::string unit(inUnitSize, '\0');
        // The character sits in the last byte of a big-endian unit and in the first of a
        // little-endian one, so "<" in four bytes is 00 00 00 3C or 3C 00 00 00.
        unit[inIsBigEndian ? inUnitSize - 1 : 0] = first;
        if (inPacket.starts_with(unit))
            return true;
    }
    return false;
}

std::optional<std::string> ConvertFromUTF32(std::string_view inPacket)
{
    bool isBigEndian = false;
    if (inPacket.starts_with("\0\0\xFE\xFF"sv) || OpensInUnits(inPacket, kUnitSize, /*inIsBigEndian=*/true))
        isBigEndian = true;
    else if (!inPacket.starts_with("\xFF\xFE\0\0"sv) && !OpensInUnits(inPacket, kUnitSize, false))
        return std::nullopt;

    std::string text;
    text.reserve(inPacket.size() / kUnitSize);
    // At most three bytes are left after this loop, and they have to be blanks or zeros.
    for (; inPacket.size() >= kUnitSize; inPacket.remove_prefix(kUnitSize))
        AppendUTF8(text, ReadUnit(inPacket, isBigEndian));
    // Padding may end in the middle of a unit.
    if (inPacket.find_first_not_of(" \t\r\n\0"sv) != std::string_view::npos)
        throw XMP_Error("The packet is not well-formed UTF-32");
    return text;
}

} // namespace VantrelXMP
