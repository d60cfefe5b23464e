/*
 * Sets up libavcodec encoders from the export settings and runs frames through them. ForVideo and
 * ForAudio fill in a fresh context and then open it, since the format, time base and flags must be
 * in place by then. Encode afterwards sends a frame and passes on the packets that come out, which
 * may belong to earlier frames.
 */
#include "write/Encoder.h"

#include "write/Formats.h"

namespace Codec {
namespace {

using tzamediatypes::FieldType;

// The time base is the length of one frame in seconds, so that timestamps can count frames: 25
// frames a second give 1/25. A rate of zero, as a single still may have, gets one second in place
// of an invalid base.
AVRational TimeBaseOf(FrameRate inRate)
{
    return inRate.IsZero() ? AVRational{1, 1}
                           : Ratio(inRate.GetTicksPerFrame(), tzamediatypes::kTicksPerSecond);
}

AVRational RatioOf(tzamediatypes::PixelAspectRatio inAspect)
{
    constexpr int kLargestTerm = 65'535; // H.264 keeps each in 16 bits
    return av_d2q(inAspect.ToDouble(), kLargestTerm);
}

void SetFields(AVCodecContext& ioContext, FieldType inFields)
{
    ioContext.field_order = AV_FIELD_PROGRESSIVE;
    // Progressive output keeps the flags off; they make an encoder code the two fields of a
    // picture as interlaced material.
    if (IsInterlaced(inFields)) {
        ioContext.field_order = inFields == FieldType::kUpperFirst ? AV_FIELD_TT : AV_FIELD_BB;
        ioContext.flags |= AV_CODEC_FLAG_INTERLACED_DCT | AV_CODEC_FLAG_INTERLACED_ME;
    }
}

void SetForm(AVCodecContext& ioContext, const PictureForm& inForm)
{
    ioContext.width = inForm.width;
    ioContext.height = inForm.height;
    ioContext.pix_fmt = inForm.format;
    ioContext.colorspace = inForm.colour.matrix;
    ioContext.color_range = inForm.colour.range;
    ioContext.color_primaries = inForm.colour.primaries;
    ioContext.color_trc = inForm.colour.transfer;
}

} // namespace

Encoder::Encoder(const AVCodec* inCodec)
{
    // The allocation accepts a null codec, so a missing encoder has to be caught before it.
    Check(inCodec ? 0 : AVERROR_ENCODER_NOT_FOUND);
    mContext.reset(Allocated(avcodec_alloc_context3(inCodec)));
    // Parameter sets then go into the context's extradata, from where the muxer can put them in
    // the file's header, and not in front of key frames. It has to be set before opening.
    mContext->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
}

Encoder Encoder::ForVideo(const ExportSettings& inSettings, const PictureForm& inForm)
{
    const AVCodecID codec = FormatOf(inSettings.container).videoCodec;
    const bool isH264 = codec == AV_CODEC_ID_H264;
    // H.264 is asked for by name because the options below are those of libx264, and a lookup by
    // id may find another encoder.
    Encoder encoder(isH264 ? avcodec_find_encoder_by_name("libx264") : avcodec_find_encoder(codec));

    AVCodecContext& context = *encoder.mContext;
    const VideoFormat& video = *inSettings.video;
    SetForm(context, inForm);
    SetFields(context, video.frame.fieldType);
    context.sample_aspect_ratio = RatioOf(video.frame.pixelAspect);
    context.time_base = TimeBaseOf(video.frameRate);
    context.framerate = av_inv_q(context.time_base);

    Options options{{"threads", "auto"}};
    if (isH264) {
        options.Set("preset", "veryfast");
        options.Set("crf", std::to_string(inSettings.rateFactor));
        options.Set("a53cc", "0"); // a source's captions would be garbled by repeated and dropped frames
        // x264 begins upper field first and follows the frames only by reconfiguring itself, which leaves
        // its picture timing, where players read the order, saying upper first.
        if (video.frame.fieldType == FieldType::kLowerFirst)
            options.Set("x264-params", "bff=1");
    }
    encoder.Open(options);
    return encoder;
}

Encoder Encoder::ForAudio(const ExportSettings& inSettings, const AVFrame& inModel)
{
    Encoder encoder(avcodec_find_encoder(FormatOf(inSettings.container).audioCodec));
    AVCodecContext& context = *encoder.mContext;
    context.sample_fmt = static_cast<AVSampleFormat>(inModel.format);
    context.sample_rate = inModel.sample_rate;
    context.time_base = {1, inModel.sample_rate};
    Check(av_channel_layout_copy(&context.ch_layout, &inModel.ch_layout));
    // PCM has a rate that follows from its format, so the setting applies to AAC alone.
    context.bit_rate = context.codec_id == AV_CODEC_ID_AAC ? inSettings.audioBitsPerSecond : 0;

    // Open takes a reference to options that libavcodec may change, so even an empty set needs a
    // variable.
    Options none;
    encoder.Open(none);
    return encoder;
}

void Encoder::Open(Options& ioOptions)
{
    Check(avcodec_open2(mContext.get(), nullptr, ioOptions.Address()));
}

// Each call takes out all packets that are ready, which leaves the encoder able to accept the next
// frame. EAGAIN means that it wants more input, and EOF that the null frame has brought out the
// last packet; after that the encoder takes no more frames.
void Encoder::Encode(const AVFrame* inFrame, const PacketSink& inSink)
{
    Check(avcodec_send_frame(mContext.get(), inFrame));
    // One packet serves the whole loop, as receiving clears it first. A sink that wants the data
    // for longer must take over or copy the reference during its call.
    for (const Packet packet = NewPacket();;) {
        const int status = avcodec_receive_packet(mContext.get(), packet.get());
        if (status == AVERROR(EAGAIN) || status == AVERROR_EOF)
            return;
        Check(status);
        inSink(*packet);
    }
}

} // namespace Codec
