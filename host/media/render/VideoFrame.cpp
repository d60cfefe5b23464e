/*
 * Puts a codec bitmap behind the host's video frame interface and converts between the two. A
 * frame made by size starts as opaque black, and a finished bitmap is moved into its frame.
 * CopyFrame goes through bitmaps as well: it copies both frames out, scales one into the other and
 * writes the result into the pixels that the destination already has.
 */
#include <host/media/VideoFrame.h>

#include "render/BitmapFrames.h"

#include <host/foundation/Component.h>

#include <algorithm>

namespace TY {
namespace {

using tzamediatypes::PixelAspectRatio;
using ZUL::InterfaceRef;

class VideoFrame : public ZUL::Component<VideoFrame, SV::IVideoFrame>
{
public:
    explicit VideoFrame(Codec::Bitmap inBitmap) : mBitmap(std::move(inBitmap)) {}

    ZUL::ParamRect GetBounds() const override { return {0, 0, mBitmap.format.width, mBitmap.format.height}; }
    PixelAspectRatio GetPixelAspectRatio() const override { return mBitmap.format.pixelAspect; }
    tzamediatypes::FieldType GetFieldType() const override { return mBitmap.format.fieldType; }
    std::span<std::uint8_t> GetPixels() override { return mBitmap.pixels; }

private:
    Codec::Bitmap mBitmap;
};

Codec::Bitmap BlackBitmap(const Codec::FrameFormat& inFormat)
{
    constexpr std::size_t kAlphaOffset = 3;
    constexpr std::uint8_t kOpaque = 255;
    Codec::Bitmap bitmap{inFormat};
    bitmap.pixels.resize(bitmap.ByteCount());
    // The resize has set the bytes to 0, which is black but transparent, so the alpha bytes still
    // have to be filled in. With four bytes to a pixel these are bytes 3, 7, 11 and so on.
    for (std::size_t i = kAlphaOffset; i < bitmap.pixels.size(); i += Codec::Bitmap::kBytesPerPixel)
        bitmap.pixels[i] = kOpaque;
    return bitmap;
}

Codec::ScaleMethod ScaleMethodFor(RenderQuality inQuality)
{
    switch (inQuality) {
    case RenderQuality::kMaximum:
        return Codec::ScaleMethod::kLanczos;
    case RenderQuality::kHigh:
        return Codec::ScaleMethod::kBicubic;
    // Qualities below kHigh, and values outside the enum, get the bilinear method.
    default:
        return Codec::ScaleMethod::kBilinear;
    }
}

} // namespace

InterfaceRef<SV::IVideoFrame> FrameFromBitmap(std::optional<Codec::Bitmap> inBitmap)
{
    return inBitmap ? ZUL::MakeComponent<VideoFrame>(std::move(*inBitmap)) : nullptr;
}

Codec::Bitmap BitmapFromFrame(SV::IVideoFrame& inFrame)
{
    const ZUL::ParamRect bounds = inFrame.GetBounds();
    const std::span<const std::uint8_t> pixels = inFrame.GetPixels();
    return {
        .format = {bounds.Width(), bounds.Height(), inFrame.GetPixelAspectRatio(), inFrame.GetFieldType()},
        .pixels = {pixels.begin(), pixels.end()}};
}

InterfaceRef<SV::IVideoFrame> CreateVideoFrame(SV::PixelFormat inFormat, std::int32_t inWidth,
                                               std::int32_t inHeight, PixelAspectRatio inPixelAspect)
{
    const Codec::FrameFormat format{inWidth, inHeight, inPixelAspect};
    // The size is checked before BlackBitmap allocates memory by it.
    if (inFormat != SV::kPixelFormat_BGRA_4444_8u || !format.HasValidSize())
        return nullptr;
    return FrameFromBitmap(BlackBitmap(format));
}

ZUL::Result VideoFrameManipulators::CopyFrame(const InterfaceRef<SV::IVideoFrame>& inSource,
                                              const InterfaceRef<SV::IVideoFrame>& inDestination,
                                              RenderQuality inQuality)
{
    // The copy tells the scaler the size and format to produce. Since the scaler works on copies,
    // a failure leaves the destination frame as it was.
    Codec::Bitmap scaled = BitmapFromFrame(*inDestination);
    if (!Codec::ScaleBitmap(BitmapFromFrame(*inSource), scaled, ScaleMethodFor(inQuality)))
        return ZUL::kResultInvalidArgument;
    std::ranges::copy(scaled.pixels, inDestination->GetPixels().begin());
    return ZUL::kResultOK;
}

} // namespace TY
