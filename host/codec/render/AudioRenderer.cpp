/*
 * Delivers the sound of a plan as consecutive blocks in the output's sample format, channels and
 * rate, with silence wherever the source does not sound. Construction surveys the source and
 * fixes, in output samples counted from the start time, the range in which it is heard. NextBlock
 * moves a running position over that range and pulls source blocks through the conversion filters
 * into a FIFO until enough samples wait there. Blocks therefore come strictly in order, and
 * another start time needs a new renderer.
 */
#include "render/AudioRenderer.h"

#include "libav/Frames.h"
#include "render/Spans.h"

#include <algorithm>

namespace Codec {
namespace {

void** PlanesOf(const AVFrame& inBlock)
{
    // extended_data reaches the planes of all channels, while the frame's fixed data array has
    // room for eight, too few for sixteen planar channels.
    return reinterpret_cast<void**>(inBlock.extended_data);
}

/// The usual speakers for that many channels, as filters take them.
std::string LayoutOf(int inChannelCount)
{
    return std::to_string(inChannelCount) + 'c';
}

/// Mono goes to both sides at its full level, and channels that stand for no speakers are never mixed.
/// Whatever else differs is left to the resampler's downmix.
void AddRouting(FilterChain& ioChain, int inFrom, int inTo)
{
    if (inFrom == 1 && inTo == 2) {
        ioChain.Add("pan=stereo|c0=c0|c1=c0");
    } else if (std::max(inFrom, inTo) > kMostSurroundChannels) {
        // Channels keep their numbers: 2 going to 16 on this path gives "pan=16c|c0=c0|c1=c1" and
        // leaves the other outputs silent, while 16 going to 2 drops all but the first two.
        std::string routes;
        for (int channel = 0; channel < std::min(inFrom, inTo); ++channel)
            routes += "|c" + std::to_string(channel) + "=c" + std::to_string(channel);
        ioChain.Add("pan=", LayoutOf(inTo), routes);
    }
}

} // namespace

int ChannelCountOf(SV::AudioChannelType inType)
{
    switch (inType) {
    case SV::AudioChannelType::kMono:
        return 1;
    case SV::AudioChannelType::kStereo:
        return 2;
    case SV::AudioChannelType::k51:
        return 6;
    case SV::AudioChannelType::k16Channel:
        return 16;
    default:
        return 0;
    }
}

// Without a plan both ends of the sound stay at 0, so NextBlock finds nothing audible and never
// touches mSound, which is then null. The FIFO starts with room for one sample and grows as it is
// written.
AudioRenderer::AudioRenderer(const std::optional<AudioPlan>& inPlan, const AudioFormat& inFormat,
                             AVSampleFormat inSampleFormat, TickTime inStart, const std::stop_token& inStop)
    : mRate(FrameRate::FromRatio(inFormat.sampleRate)),
      mConverter([this](const AVFrame& inBlock) { return ConversionOf(inBlock); }),
      mConverted(Allocated(av_audio_fifo_alloc(inSampleFormat, ChannelCountOf(inFormat.channelType), 1)))
{
    mModel->format = inSampleFormat;
    mModel->sample_rate = inFormat.sampleRate;
    av_channel_layout_default(&mModel->ch_layout, ChannelCountOf(inFormat.channelType));
    if (inPlan)
        OpenSound(*inPlan, inStart, inStop);
}

void AudioRenderer::OpenSound(const AudioPlan& inPlan, TickTime inStart, const std::stop_token& inStop)
{
    const Survey survey = SurveySource(inPlan.source, inStop);
    if (!survey.info.audio)
        throw SourceFailure{RQ::kImporterNoImportableStreams};
    mOwnRate = survey.info.audio->sampleRate;
    mPlayingRate = Overridden(mOwnRate, inPlan.sampleRate);

    const TickTime duration = AtRate(survey.info.audio->duration, mOwnRate, mPlayingRate);
    const Span span = FitToSource(inPlan.span, duration, mPlayingRate);
    const TickTime soundStart = std::max(span.start, inStart);
    if (soundStart >= span.end)
        return;
    mSoundStart = NearestCount(soundStart - inStart, mRate);
    mSoundEnd = NearestCount(span.end - inStart, mRate);
    // The offset into the span is in playing time, but the reader seeks in the source's own time.
    // With 24000 Hz sound overridden to 48000, one second of playing uses up two seconds of
    // source.
    const TickTime sourceStart = AtRate(soundStart - span.start + span.sourceStart, mPlayingRate, mOwnRate);
    mSound = ReadSound(inPlan.source, survey, sourceStart, inStop);
}

MutableFrame AudioRenderer::NextBlock(int inCount)
{
    const auto offsetOf = [&](std::int64_t inSample) {
        return static_cast<int>(std::clamp<std::int64_t>(inSample - mPosition, 0, inCount));
    };
    // With the sound at samples 300 to 5000, a first block of 1000 gets first = 300 and audible =
    // 700. Both offsets depend on mPosition, so they must be taken before it moves on.
    const int first = offsetOf(mSoundStart);
    const int audible = offsetOf(mSoundEnd) - first;
    mPosition += inCount;

    MutableFrame block = Silence(*mModel, inCount);
    if (audible <= 0)
        return block;
    // Source blocks rarely match the requested size; what is converted beyond this block stays in
    // the FIFO and begins the next one.
    while (av_audio_fifo_size(mConverted.get()) < audible)
        Convert(*mSound->NextBlock());
    const MutableFrame sound = Silence(*mModel, audible);
    Check(av_audio_fifo_read(mConverted.get(), PlanesOf(*sound), audible));
    CopySamples(*sound, 0, *block, first);
    return block;
}

void AudioRenderer::Convert(const AVFrame& inBlock)
{
    for (const Frame& block : mConverter.Filter(inBlock))
        Check(av_audio_fifo_write(mConverted.get(), PlanesOf(*block), block->nb_samples));
}

FilterChain AudioRenderer::ConversionOf(const AVFrame& inBlock) const
{
    // The resampler takes whole rates, which an override rarely gives, but only their ratio matters to it.
    const TickTime sample = TickTime::FrameToTime(1, FrameRate::FromRatio(inBlock.sample_rate));
    // This is the length of an output sample over that of a source sample as played. From 48000 Hz
    // to 96000 Hz it is 1/2, so the samples are labelled with one rate and resampled to twice that
    // rate.
    const AVRational rates =
        Ratio(mRate.GetTicksPerFrame(), AtRate(sample, mOwnRate, mPlayingRate).GetTicks());
    const int channelCount = mModel->ch_layout.nb_channels;

    FilterChain chain;
    AddRouting(chain, inBlock.ch_layout.nb_channels, channelCount);
    chain.Add("asetrate=", rates.num);
    chain.Add("aresample=", rates.den, ":rematrix_maxval=1"); // a downmix must not clip
    chain.Add("aformat=sample_fmts=", av_get_sample_fmt_name(static_cast<AVSampleFormat>(mModel->format)),
              ":channel_layouts=", LayoutOf(channelCount));
    return chain;
}

} // namespace Codec
