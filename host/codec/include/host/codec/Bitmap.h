#pragma once

#include <host/foundation/MediaTypes.h>
#include <host/foundation/PixelAspectRatio.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Codec {

/// The shape of a picture.
struct FrameFormat
{
    /// No side of a picture that is read, rendered or written is longer.
    static constexpr std::int32_t kLongestSide = 16'000;

    std::int32_t width = 0;
    std::int32_t height = 0;
    tzamediatypes::PixelAspectRatio pixelAspect;
    tzamediatypes::FieldType fieldType = tzamediatypes::FieldType::kProgressive;

    constexpr bool HasValidSize() const
    {
        return width > 0 && height > 0 && width <= kLongestSide && height <= kLongestSide;
    }
};

/// A picture in memory: rows from the top without padding, each pixel blue, green, red and straight alpha.
struct Bitmap
{
    static constexpr std::size_t kBytesPerPixel = 4;

    FrameFormat format;
    std::vector<std::uint8_t> pixels;

    std::size_t RowBytes() const { return static_cast<std::size_t>(format.width) * kBytesPerPixel; }
    std::size_t ByteCount() const { return RowBytes() * static_cast<std::size_t>(format.height); }
    bool IsValid() const { return format.HasValidSize() && pixels.size() == ByteCount(); }
};

enum class ScaleMethod
{
    kBilinear,
    kBicubic,
    kLanczos,
};

/// Stretches inSource over the whole of ioTarget, whose format stays.
/// False, with the target untouched, unless both are valid.
[[nodiscard]] bool ScaleBitmap(const Bitmap& inSource, Bitmap& ioTarget, ScaleMethod inMethod);

} // namespace Codec
