/*
 * Runs each frame through the current graph; when the format changes, that graph is finished and
 * emptied first, so its frames precede those of the next.
 */
#include "libav/FilterStream.h"

namespace Codec {

std::vector<Frame> FilterStream::Filter(const AVFrame& inFrame)
{
    std::vector<Frame> ready;
    if (mGraph && !mGraph->Accepts(inFrame)) {
        mGraph->Finish();
        Collect(ready);
        mGraph.reset();
    }
    if (!mGraph)
        mGraph.emplace(mMakeChain(inFrame), inFrame);
    mGraph->Push(inFrame);
    Collect(ready);
    return ready;
}

void FilterStream::Collect(std::vector<Frame>& ioFrames)
{
    while (Frame frame = mGraph->Pull())
        ioFrames.push_back(std::move(frame));
}

} // namespace Codec
