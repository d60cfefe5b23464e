/*
 * Makes BGRA bitmaps from decoded pictures, from other bitmaps and from single frames of a render
 * plan. All three routes end in BitmapOf, which scales and converts through a filter graph built
 * for that one picture. Failures of this layer come back as an empty result instead of an
 * exception.
 */
#include "render/Bitmaps.h"

#include "libav/Frames.h"
#include "render/VideoRenderer.h"

extern "C" {
#include <libavutil/imgutils.h>
}

namespace Codec {
namespace {

/// Nothing in place of any of this layer's failures.
template <class Make>
std::optional<Bitmap> TryToMake(Make inMake)
{
    CaptureLog();
    try {
        return inMake();
    } catch (const SourceFailure&) {
    } catch (const Failure&) {
    } catch (const std::bad_alloc&) {
    }
    return std::nullopt;
}

} // namespace

std::optional<Bitmap> BitmapOf(const AVFrame& inPicture, const FrameFormat& inFormat, ScaleMethod inMethod)
{
    return TryToMake([&] {
        FilterChain chain;
        AddConversion(chain, FormOf(inPicture), {inFormat.width, inFormat.height, AV_PIX_FMT_BGRA}, inMethod);
        const Frame picture = FilterGraph(chain, inPicture).Filter(inPicture);

        Bitmap bitmap{inFormat};
        bitmap.pixels.resize(bitmap.ByteCount());
        const auto rowBytes = static_cast<int>(bitmap.RowBytes());
        // The filter's rows may be padded, so linesize can exceed the bytes of a row; copying row
        // by row packs them tightly.
        av_image_copy_plane(bitmap.pixels.data(), rowBytes, picture->data[0], picture->linesize[0], rowBytes,
                            inFormat.height);
        return bitmap;
    });
}

bool ScaleBitmap(const Bitmap& inSource, Bitmap& ioTarget, ScaleMethod inMethod)
{
    if (!inSource.IsValid() || !ioTarget.IsValid())
        return false;
    // BitmapOf handles its own failures; the outer guard is for those of PictureOf.
    std::optional<Bitmap> scaled =
        TryToMake([&] { return BitmapOf(*PictureOf(inSource), ioTarget.format, inMethod); });
    // The target is replaced only on success, so after a failure it still holds its old pixels.
    if (scaled)
        ioTarget = std::move(*scaled);
    return scaled.has_value();
}

std::optional<Bitmap> RenderFrame(const RenderPlan& inPlan, const VideoFormat& inFormat, TickTime inTime,
                                  std::stop_token inStop)
{
    if (!inFormat.frame.HasValidSize())
        return std::nullopt;
    return TryToMake([&] {
        VideoRenderer renderer(inPlan.video, inFormat, AV_PIX_FMT_RGB24, inStop);
        return BitmapOf(*renderer.FrameAt(inTime), inFormat.frame);
    });
}

} // namespace Codec
