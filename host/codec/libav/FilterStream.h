#pragma once

#include "libav/FilterGraph.h"

#include <functional>
#include <optional>
#include <vector>

namespace Codec {

/// Filters a stream whose format may change midway. Each format gets a graph of its own, and nothing that the
/// graph before it still held is lost.
class FilterStream
{
public:
    /// Answers the chain for frames in the format of the one given.
    using ChainMaker = std::function<FilterChain(const AVFrame&)>;

    explicit FilterStream(ChainMaker inMakeChain) : mMakeChain(std::move(inMakeChain)) {}

    /// The frames that are ready after this one, in order; maybe none.
    std::vector<Frame> Filter(const AVFrame& inFrame);

private:
    void Collect(std::vector<Frame>& ioFrames);

    const ChainMaker mMakeChain;
    std::optional<FilterGraph> mGraph;
};

} // namespace Codec
