#pragma once

#include <cstdint>

// The numbers of these enumerations are stored in presets and documents.

namespace tzamediatypes {

enum class FieldType : std::uint32_t
{
    kProgressive = 0,
    kUpperFirst = 1,
    kLowerFirst = 2,
    kUnspecified = 4,      ///< take the other side's value
    kUnknown = 0xFFFFFFFF, ///< counts as progressive
};

constexpr bool IsInterlaced(FieldType inType)
{
    return inType == FieldType::kUpperFirst || inType == FieldType::kLowerFirst;
}

} // namespace tzamediatypes

namespace SV {

enum class AudioChannelType : std::int32_t
{
    kUnknown = -1,
    kMono = 0,
    kStereo = 1,
    k51 = 2,
    k16Channel = 3,
};

enum class AudioSampleType : std::int32_t
{
    kUnknown = -1,
    k8BitInt = 1,
    k8BitTwosInt = 2,
    k16BitInt = 3,
    k24BitInt = 4,
    k32BitInt = 5,
    k32BitFloat = 6,
    kCompressed = 7,
    kPacked = 8,
};

} // namespace SV

namespace ZUL {

template <class T>
struct ParamPoint
{
    T x{};
    T y{};

    friend constexpr bool operator==(const ParamPoint&, const ParamPoint&) = default;
};

/// The edges of a frame, or four amounts cut from its edges.
struct ParamRect
{
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    constexpr std::int32_t Width() const { return right - left; }
    constexpr std::int32_t Height() const { return bottom - top; }

    friend constexpr bool operator==(const ParamRect&, const ParamRect&) = default;
};

} // namespace ZUL
