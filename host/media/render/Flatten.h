#pragma once

#include <host/codec/RenderPlan.h>
#include <host/project/Tracks.h>

namespace RQ {

/// Answered by every media info whose media can be rendered.
class ICodecSource : public ZUL::ZULUnknown
{
public:
    static constexpr ZUL::Guid kIID{"0E6C1B57-8A34-4F92-B7D1-52C9A4E83F06"};

    virtual Codec::Source GetCodecSource() const = 0;
};

/// Follows the track groups of a sequence, through the sequences nested in it, down to the media. Either
/// group may be empty, to leave its stream out. The plan holds nothing of the model, so any thread may use
/// it.
///
/// Nothing for what a plan cannot express: several clips in one group, media without a codec source, or an
/// effect that is unknown, doubled or changes over time.
std::optional<Codec::RenderPlan> Flatten(const ZUL::InterfaceRef<CV::ITrackGroup>& inVideo,
                                         const ZUL::InterfaceRef<CV::ITrackGroup>& inAudio);

} // namespace RQ
