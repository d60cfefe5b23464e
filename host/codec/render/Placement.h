#pragma once

#include <host/codec/RenderPlan.h>

namespace Codec {

/// The part of a picture that shows in a stage's frame, and where. Both are in whole pixels, and not empty.
struct Placement
{
    ZUL::ParamRect source;
    ZUL::ParamRect target;
};

/// Nothing when no pixel shows. Raises Failure for a stage without a valid size or with numbers that are
/// none.
std::optional<Placement> Place(const FrameFormat& inPicture, const Stage& inStage);

} // namespace Codec
