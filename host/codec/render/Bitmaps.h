#pragma once

#include "libav/Libav.h"

#include <host/codec/Bitmap.h>

#include <optional>

namespace Codec {

/// The picture, stretched to a valid format. Nothing when that fails.
std::optional<Bitmap> BitmapOf(const AVFrame& inPicture, const FrameFormat& inFormat,
                               ScaleMethod inMethod = ScaleMethod::kBicubic);

} // namespace Codec
