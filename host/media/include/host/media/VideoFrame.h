#pragma once

#include <host/foundation/FourCC.h>
#include <host/foundation/InterfaceRef.h>
#include <host/foundation/MediaTypes.h>
#include <host/foundation/PixelAspectRatio.h>

#include <span>

namespace SV {

enum class PixelFormat : std::uint32_t
{};

/// Four bytes for each pixel: blue, green, red and straight alpha. The only format of this host.
inline constexpr PixelFormat kPixelFormat_BGRA_4444_8u{ZUL::FourCC("bgra")};

/// A picture in memory. It takes no lock: do not change its pixels while another thread reads them.
class IVideoFrame : public ZUL::ZULUnknown
{
public:
    static constexpr ZUL::Guid kIID{"58D1D4D6-E9FB-4FE0-A8BC-3A3C7634EB3B"};

    /// Left and top are zero.
    virtual ZUL::ParamRect GetBounds() const = 0;
    virtual tzamediatypes::PixelAspectRatio GetPixelAspectRatio() const = 0;
    virtual tzamediatypes::FieldType GetFieldType() const = 0;

    /// kPixelFormat_BGRA_4444_8u, in rows from the top without padding. Valid as long as the frame is.
    virtual std::span<std::uint8_t> GetPixels() = 0;
};

} // namespace SV

namespace TY {

/// An opaque black, progressive frame. Empty for another pixel format, and unless both sides are between 1
/// and 16,000.
ZUL::InterfaceRef<SV::IVideoFrame> CreateVideoFrame(SV::PixelFormat inFormat, std::int32_t inWidth,
                                                    std::int32_t inHeight,
                                                    tzamediatypes::PixelAspectRatio inPixelAspect);

enum class RenderQuality
{
    kMaximum = 0,
    kHigh = 1,
    kMedium = 2,
};

namespace VideoFrameManipulators {

/// Stretches the whole of inSource over the whole of inDestination.
ZUL::Result CopyFrame(const ZUL::InterfaceRef<SV::IVideoFrame>& inSource,
                      const ZUL::InterfaceRef<SV::IVideoFrame>& inDestination, RenderQuality inQuality);

} // namespace VideoFrameManipulators
} // namespace TY
