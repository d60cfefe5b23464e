/*
 * Makes random version 4 UUIDs from the kernel's generator and writes them as lowercase
 * hexadecimal text with dashes.
 */
#include <host/foundation/Guid.h>

#include "System.h"

#include <host/foundation/Strings.h>

#include <sys/random.h>

namespace tzacore::utility {

Guid Guid::CreateUnique()
{
    Guid guid;
    // A signal can interrupt the wait for the generator, so only that error is tried again.
    while (getrandom(guid.mBytes.data(), guid.mBytes.size(), 0) < 0) {
        if (errno != EINTR)
            throw std::system_error(system::LastError(), "getrandom");
    }
    // The version and variant bits of a random UUID.
    guid.mBytes[6] = (guid.mBytes[6] & 0x0F) | 0x40;
    // Keeps the low six bits: 0xFF becomes 0xBF.
    guid.mBytes[8] = (guid.mBytes[8] & 0x3F) | 0x80;
    return guid;
}

std::string Guid::AsUTF8() const
{
    constexpr std::string_view kDigits = "0123456789abcdef";
    std::string text;
    for (const std::uint8_t byte : mBytes) {
        // The position counts the dashes already written, not just the digits.
        if (IsDashPosition(text.size()))
            text += '-';
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0x0F];
    }
    return text;
}

std::u16string Guid::AsString() const
{
    return UTF8to16(AsUTF8());
}

} // namespace tzacore::utility
