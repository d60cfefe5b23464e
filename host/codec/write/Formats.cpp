/*
 * Describes what each container holds and decides from that which settings can be exported, how
 * many frames, samples and files they give, and what the files are called. FormatOf is the table
 * on which the rest builds. NearestEncodable adjusts a format to what the codec takes, and
 * CanExport accepts settings that such an adjustment would leave unchanged.
 */
#include "write/Formats.h"

#include "render/AudioRenderer.h"

#include <host/foundation/PathUtils.h>
#include <host/foundation/Strings.h>

#include <algorithm>

namespace Codec {
namespace {

constexpr std::int32_t kAACSampleRates[] = {8'000,  11'025, 12'000, 16'000, 22'050, 24'000,
                                            32'000, 44'100, 48'000, 64'000, 88'200, 96'000};

// The values follow the order of ContainerFormat's fields, so a change there has to be made here
// as well.
constexpr ContainerFormat Movie(const char* inMuxer, bool inHasIndexAtFront)
{
    return {inMuxer,         AV_CODEC_ID_H264,   AV_PIX_FMT_YUV420P,
            AV_CODEC_ID_AAC, AV_SAMPLE_FMT_FLTP, inHasIndexAtFront};
}

// Cuts to a multiple of the step, but never to zero: with a step of 2, 1081 becomes 1080 and 1
// becomes 2.
std::int32_t RoundDown(std::int32_t inLength, std::int32_t inStep)
{
    return std::max(inLength - inLength % inStep, inStep);
}

// A range too short to round to one frame or sample still counts as one, so an export with that
// stream is not empty.
std::int64_t CountOver(const ExportSettings& inSettings, FrameRate inRate)
{
    return std::max<std::int64_t>(NearestCount(inSettings.end - inSettings.start, inRate), 1);
}

bool CanEncode(const ExportSettings& inSettings, const VideoFormat& inVideo)
{
    const FrameFormat nearest = NearestEncodable(inSettings.container, inVideo.frame);
    // A single TIFF can do without a rate, as its frame count is 1 whatever the range.
    const bool hasRate = !inVideo.frameRate.IsZero() || inSettings.container == Container::kTIFF;
    // A lower rate factor means better quality, so the best one is the lower bound.
    const bool hasQuality = inSettings.rateFactor >= ExportSettings::kBestRateFactor &&
                            inSettings.rateFactor <= ExportSettings::kWorstRateFactor;
    return hasRate && hasQuality && inVideo.frame.HasValidSize() && nearest.width == inVideo.frame.width &&
           nearest.height == inVideo.frame.height;
}

bool CanEncode(const ExportSettings& inSettings, const AudioFormat& inAudio)
{
    return inAudio.sampleRate > 0 && ChannelCountOf(inAudio.channelType) > 0 &&
           inSettings.audioBitsPerSecond > 0 &&
           NearestEncodable(inSettings.container, inAudio).sampleRate == inAudio.sampleRate;
}

} // namespace

ContainerFormat FormatOf(Container inContainer)
{
    switch (inContainer) {
    case Container::kMP4:
        return Movie("mp4", /*inHasIndexAtFront=*/true);
    case Container::k3GP:
        return Movie("3gp", /*inHasIndexAtFront=*/true);
    case Container::kF4V:
        return Movie("f4v", /*inHasIndexAtFront=*/true);
    case Container::kQuickTime:
        return Movie("mov", /*inHasIndexAtFront=*/false);
    case Container::kWave:
        return {.muxer = "wav", .audioCodec = AV_CODEC_ID_PCM_S16LE, .sampleFormat = AV_SAMPLE_FMT_S16};
    case Container::kTIFF:
    case Container::kTIFFSequence:
        return {.videoCodec = AV_CODEC_ID_TIFF, .pixelFormat = AV_PIX_FMT_RGB24};
    }
    // Reached for a value outside the enumeration. It has no codecs, so WithoutUnusedStreams
    // removes both streams and CanExport says no.
    return {};
}

ExportSettings WithoutUnusedStreams(ExportSettings inSettings)
{
    const ContainerFormat format = FormatOf(inSettings.container);
    if (format.videoCodec == AV_CODEC_ID_NONE)
        inSettings.video.reset();
    if (format.audioCodec == AV_CODEC_ID_NONE)
        inSettings.audio.reset();
    return inSettings;
}

std::int64_t FrameCountOf(const ExportSettings& inSettings)
{
    if (!inSettings.video)
        return 0;
    return inSettings.container == Container::kTIFF ? 1 : CountOver(inSettings, inSettings.video->frameRate);
}

std::int64_t SampleCountOf(const ExportSettings& inSettings)
{
    // Samples are counted as if they were frames of a very fast video: one second at 48,000 gives
    // 48,000.
    return inSettings.audio ? CountOver(inSettings, FrameRate::FromRatio(inSettings.audio->sampleRate)) : 0;
}

std::int64_t OutputCountOf(const ExportSettings& inSettings)
{
    return inSettings.container == Container::kTIFFSequence ? FrameCountOf(inSettings) : 1;
}

std::u16string OutputPathOf(const ExportSettings& inSettings, std::int64_t inIndex)
{
    using tzacore::utility::NumberToString;
    constexpr std::size_t kFewestDigits = 5;
    if (inSettings.container != Container::kTIFFSequence)
        return inSettings.path;

    // The highest index sets the width, so that all names of a sequence are equally long and sort
    // in order. With 300 files, index 42 adds _00042; from 100,001 files on there are six digits.
    // The index must be below the count, or the subtraction below could wrap around.
    const std::size_t digits = std::max(NumberToString(OutputCountOf(inSettings) - 1).size(), kFewestDigits);
    const std::u16string number = NumberToString(inIndex);
    ZUL::PathUtils::PathParts parts = ZUL::PathUtils::SplitPath(inSettings.path);
    parts.name += u'_' + std::u16string(digits - number.size(), u'0') + number;
    return ZUL::PathUtils::MakePath(parts);
}

FrameFormat NearestEncodable(Container inContainer, FrameFormat inFormat)
{
    if (FormatOf(inContainer).videoCodec == AV_CODEC_ID_H264) {
        inFormat.width = RoundDown(inFormat.width, 2);
        // The chroma of 4:2:0 has half the lines, and interlacing splits those between two fields,
        // so an interlaced height must divide by 4: 1082 becomes 1080, where progressive video
        // could keep it.
        inFormat.height = RoundDown(inFormat.height, IsInterlaced(inFormat.fieldType) ? 4 : 2);
    }
    return inFormat;
}

AudioFormat NearestEncodable(Container inContainer, AudioFormat inFormat)
{
    if (FormatOf(inContainer).audioCodec == AV_CODEC_ID_AAC) {
        // Picks the rate with the smallest distance. On a tie the earlier and so lower entry wins:
        // 46,050 lies 1,950 from both neighbours and becomes 44,100.
        inFormat.sampleRate = std::ranges::min(
            kAACSampleRates, {}, [&](std::int64_t inRate) { return std::abs(inRate - inFormat.sampleRate); });
    }
    return inFormat;
}

bool CanExport(const ExportSettings& inSettings)
{
    // Judged after the removal, so that a stream which the container ignores can neither block an
    // export nor justify one: a waveform with nothing but video settings is refused.
    const ExportSettings settings = WithoutUnusedStreams(inSettings);
    const bool hasRange =
        settings.start.IsValid() && (settings.start < settings.end || settings.container == Container::kTIFF);
    return hasRange && (settings.video || settings.audio) &&
           (!settings.video || CanEncode(settings, *settings.video)) &&
           (!settings.audio || CanEncode(settings, *settings.audio));
}

} // namespace Codec
