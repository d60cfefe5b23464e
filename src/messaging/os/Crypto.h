#pragma once

#include "core/TqString.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>

namespace TqObjects::os {

/// Hashing and random bytes. It has no state, so it still works while the process exits.
struct CryptoProvider
{
    using Block = std::array<unsigned char, 16>;

    /// The MD5 hash of the pieces, one behind the other.
    Block md5(std::initializer_list<std::string_view> inPieces) const;
    std::optional<Block> randomBlock() const;
};

constexpr CryptoProvider getCryptoProvider()
{
    return {};
}

/// The MD5 hash of key + "+" + text + "+" + key in upper-case hexadecimal. A byte below 16 takes one digit,
/// as peers write it.
TqString keyedDigest(std::string_view inText, std::string_view inKey);

/// 16 random bytes, written as a digest is; empty on failure.
TqString makeRandomId();

/// From 1 to 2^31.
std::uint32_t randomNumber();

} // namespace TqObjects::os
