#pragma once

#include "libav/Libav.h"

#include <locale>
#include <sstream>

namespace Codec {

/// Filters one after another, in libavfilter's notation. Only numbers and our own words ever go into it.
class FilterChain
{
public:
    /// Adds the filter that the parts spell.
    template <class... Parts>
    FilterChain& Add(const Parts&... inParts)
    {
        std::ostringstream filter;
        filter.imbue(std::locale::classic());
        (filter << ... << inParts);
        mText += (mText.empty() ? "" : ",") + filter.str();
        return *this;
    }

    const std::string& Text() const { return mText; }

private:
    std::string mText;
};

/// A running chain of filters. Its failures are raised as Check raises them.
class FilterGraph
{
public:
    /// For pictures or samples in the format of inFirst.
    FilterGraph(const FilterChain& inChain, const AVFrame& inFirst);

    /// For a chain that starts with a generator of pictures.
    explicit FilterGraph(const FilterChain& inChain);

    /// False for a frame of another format than the first, which needs a graph of its own.
    bool Accepts(const AVFrame& inFrame) const;

    void Push(const AVFrame& inFrame);

    /// Lets the filters give out what they still hold.
    void Finish();

    /// Empty when the filters need more input.
    MutableFrame Pull();

    /// For a chain that answers each frame with one frame.
    MutableFrame Filter(const AVFrame& inFrame);

private:
    void Build(const std::string& inChain, const char* inSinkName);

    std::unique_ptr<AVFilterGraph, FreeThroughAddress<avfilter_graph_free>> mGraph;
    AVFilterContext* mSource = nullptr;
    AVFilterContext* mSink = nullptr;
    std::string mInputFormat;
    std::int64_t mNextTimestamp = 0;
};

} // namespace Codec
