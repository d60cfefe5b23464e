#pragma once

#include <cstdint>

namespace ZUL {

/// A four-character code, its first character in the most significant byte: "h264" is 0x68323634.
constexpr std::uint32_t FourCC(const char (&inText)[5])
{
    std::uint32_t code = 0;
    for (int i = 0; i < 4; ++i)
        code = code << 8 | static_cast<unsigned char>(inText[i]);
    return code;
}

} // namespace ZUL
