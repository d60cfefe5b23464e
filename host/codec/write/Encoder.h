#pragma once

#include "libav/Colour.h"

#include <host/codec/Export.h>

namespace Codec {

/// Compresses one stream. Its timestamps count frames or samples. Failures are raised as Check raises them.
class Encoder
{
public:
    using PacketSink = std::function<void(AVPacket&)>;

    static Encoder ForVideo(const ExportSettings& inSettings, const PictureForm& inForm);

    /// inModel has the format, channels and rate of the blocks to come.
    static Encoder ForAudio(const ExportSettings& inSettings, const AVFrame& inModel);

    const AVCodecContext& GetContext() const { return *mContext; }

    /// Hands over the packets that are ready. Null ends the stream, and brings out the rest.
    void Encode(const AVFrame* inFrame, const PacketSink& inSink);

private:
    explicit Encoder(const AVCodec* inCodec);
    void Open(Options& ioOptions);

    CodecContext mContext;
};

} // namespace Codec
