#pragma once

#include "libav/Libav.h"

#include <optional>

namespace Codec {

/// What turns a stored picture upright, in this order.
struct Orientation
{
    bool swapsAxes = false;
    bool mirrorsLeftToRight = false;
    bool mirrorsTopToBottom = false;
};

/// Nothing when it does not say. An angle counts as the nearest quarter turn.
std::optional<Orientation> OrientationOf(const AVStream& inStream);
std::optional<Orientation> OrientationOf(const AVFrame& inPicture);

} // namespace Codec
