/*
 * Builds a libavfilter graph from text and moves frames through it. One constructor puts a source
 * filter spelled from the first frame in front, the other takes a chain that generates its own
 * pictures, and both end in Build. Frames enter through Push and leave through Pull; after Finish,
 * Pull hands out the rest, and a further Push raises.
 */
#include "libav/FilterGraph.h"

extern "C" {
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
}

namespace Codec {
namespace {

/// Channels that come without names count as the usual ones for their number.
std::string ChannelsOf(const AVFrame& inFrame)
{
    AVChannelLayout usual{};
    av_channel_layout_default(&usual, inFrame.ch_layout.nb_channels);
    const AVChannelLayout& layout =
        inFrame.ch_layout.order == AV_CHANNEL_ORDER_NATIVE ? inFrame.ch_layout : usual;
    // Some channel counts have no usual layout; then only the number can be given.
    if (layout.order != AV_CHANNEL_ORDER_NATIVE)
        return "channels=" + std::to_string(layout.nb_channels);
    char name[512] = {};
    Check(av_channel_layout_describe(&layout, name, sizeof name));
    // The quotes keep a name such as 5.1(side) together as one value for the parser.
    return std::string("channel_layout='") + name + "'";
}

/// The filter through which frames of this format enter. Their timestamps are only a count.
std::string SourceFilterFor(const AVFrame& inFrame)
{
    FilterChain source;
    if (IsSound(inFrame))
        source.Add("abuffer=sample_fmt=", inFrame.format, ":sample_rate=", inFrame.sample_rate, ':',
                   ChannelsOf(inFrame));
    else
        source.Add("buffer=pix_fmt=", inFrame.format, ":video_size=", inFrame.width, 'x', inFrame.height,
                   ":pixel_aspect=1:time_base=1:frame_rate=1");
    return source.Text();
}

/// A chain is also made for one matrix and range.
std::string FormatOf(const AVFrame& inFrame)
{
    // This text is only compared, never parsed. Matrix and range are appended because the source
    // filter's text lacks them, so a change from BT.709 to SMPTE 170M alone already calls for a
    // new graph.
    return FilterChain()
        .Add(SourceFilterFor(inFrame))
        .Add(inFrame.colorspace)
        .Add(inFrame.color_range)
        .Text();
}

} // namespace

FilterGraph::FilterGraph(const FilterChain& inChain, const AVFrame& inFirst) : mInputFormat(FormatOf(inFirst))
{
    FilterChain chain;
    chain.Add(SourceFilterFor(inFirst));
    // An empty chain would leave two commas in a row before the sink, which does not parse.
    if (!inChain.Text().empty())
        chain.Add(inChain.Text());
    Build(chain.Text(), IsSound(inFirst) ? "abuffersink" : "buffersink");
}

FilterGraph::FilterGraph(const FilterChain& inChain)
{
    // mInputFormat stays empty here, so Accepts is false for every frame.
    Build(inChain.Text(), "buffersink");
}

void FilterGraph::Build(const std::string& inChain, const char* inSinkName)
{
    mGraph.reset(Allocated(avfilter_graph_alloc()));
    const std::string text = inChain + ',' + inSinkName;
    Check(avfilter_graph_parse_ptr(mGraph.get(), text.c_str(), nullptr, nullptr, nullptr));

    // Before configuring, which adds converters of its own, the filters are listed in the order of the text.
    mSource = mGraph->filters[0];
    mSink = mGraph->filters[mGraph->nb_filters - 1];
    Check(avfilter_graph_config(mGraph.get(), nullptr));
}

bool FilterGraph::Accepts(const AVFrame& inFrame) const
{
    return FormatOf(inFrame) == mInputFormat;
}

void FilterGraph::Push(const AVFrame& inFrame)
{
    // The copy shares the data but has its own fields, so the caller's frame keeps its timestamp.
    // The source filter takes over the copy's reference.
    const MutableFrame frame = ShallowCopy(inFrame);
    frame->pts = mNextTimestamp;
    frame->sample_aspect_ratio = {1, 1};
    // Sound counts in samples: two blocks of 1024 start at 0 and 1024. Pictures count 0, 1, 2.
    mNextTimestamp += IsSound(inFrame) ? inFrame.nb_samples : 1;
    Check(av_buffersrc_add_frame(mSource, frame.get()));
}

void FilterGraph::Finish()
{
    Check(av_buffersrc_add_frame(mSource, nullptr));
}

MutableFrame FilterGraph::Pull()
{
    MutableFrame frame = NewFrame();
    const int status = av_buffersink_get_frame(mSink, frame.get());
    // Waiting for input and having reached the end both give an empty frame; other errors are
    // raised.
    if (status == AVERROR(EAGAIN) || status == AVERROR_EOF)
        return nullptr;
    Check(status);
    return frame;
}

MutableFrame FilterGraph::Filter(const AVFrame& inFrame)
{
    Push(inFrame);
    MutableFrame frame = Pull();
    // A chain that holds its frame back breaks the one-for-one promise, and that is raised as a
    // failure.
    Check(frame ? 0 : AVERROR_BUG);
    return frame;
}

} // namespace Codec
