#pragma once

#include "libav/Libav.h"

#include <host/codec/Export.h>

namespace Codec {

/// What goes into a container.
struct ContainerFormat
{
    const char* muxer = nullptr; ///< none for stills
    AVCodecID videoCodec = AV_CODEC_ID_NONE;
    AVPixelFormat pixelFormat = AV_PIX_FMT_NONE;
    AVCodecID audioCodec = AV_CODEC_ID_NONE;
    AVSampleFormat sampleFormat = AV_SAMPLE_FMT_NONE;
    bool hasIndexAtFront = false;
};

ContainerFormat FormatOf(Container inContainer);

/// The settings without the streams that their container does not take.
ExportSettings WithoutUnusedStreams(ExportSettings inSettings);

/// 0 without that stream.
std::int64_t FrameCountOf(const ExportSettings& inSettings);
std::int64_t SampleCountOf(const ExportSettings& inSettings);

/// The files that an export writes, in order.
std::int64_t OutputCountOf(const ExportSettings& inSettings);
std::u16string OutputPathOf(const ExportSettings& inSettings, std::int64_t inIndex);

} // namespace Codec
