#pragma once

#include <host/codec/Bitmap.h>
#include <host/media/VideoFrame.h>

#include <optional>

/// Between the frames that applications see and the codec layer's bitmaps.
namespace TY {

/// Empty without a bitmap.
ZUL::InterfaceRef<SV::IVideoFrame> FrameFromBitmap(std::optional<Codec::Bitmap> inBitmap);

/// A copy of the frame as it is now.
Codec::Bitmap BitmapFromFrame(SV::IVideoFrame& inFrame);

} // namespace TY
