#pragma once

#include <cstdint>

namespace ZUL {

/// Negative for a failure: 0xA0 in the top byte, then a facility byte and a 16-bit code.
using Result = std::int32_t;

constexpr Result MakeResult(std::uint32_t inBits)
{
    return static_cast<Result>(inBits);
}

constexpr bool Failed(Result inResult)
{
    return inResult < 0;
}

constexpr bool Succeeded(Result inResult)
{
    return inResult >= 0;
}

inline constexpr Result kResultOK = 0;
inline constexpr Result kResultNoInterface = MakeResult(0xA00A0001);
inline constexpr Result kResultNothingCreated = MakeResult(0xA00F0001);
inline constexpr Result kResultInvalidArgument = MakeResult(0xA00F0002);
inline constexpr Result kResultNotSupported = MakeResult(0xA00F0003);
inline constexpr Result kResultReadFailed = MakeResult(0xA00F0004);
inline constexpr Result kResultWriteFailed = MakeResult(0xA00F0005);
inline constexpr Result kResultOutOfMemory = MakeResult(0xA00F0006);
inline constexpr Result kResultCancelled = MakeResult(0xA00F0007);
inline constexpr Result kResultFileExists = MakeResult(0xA00F0008); ///< a save that keeps what it finds

} // namespace ZUL
