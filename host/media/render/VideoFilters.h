#pragma once

#include <host/codec/RenderPlan.h>
#include <host/project/Components.h>

namespace RQ {

/// Enters the chain's effects, except the bypassed ones, into the stage.
/// False for an effect that is unknown, doubled, changes over time, or has values that cannot be rendered.
[[nodiscard]] bool ApplyEffects(const CV::IComponentChain& inChain, Codec::Stage& ioStage);

} // namespace RQ
