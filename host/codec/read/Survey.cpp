#include "read/Survey.h"

#include "libav/FilterGraph.h"
#include "libav/Frames.h"

namespace Codec {
namespace {

void Require(bool inHolds, ZUL::Result inOtherwise)
{
    if (!inHolds)
        throw SourceFailure{inOtherwise};
}

Survey SurveyOf(const FileSource& inSource, const std::stop_token& inStop)
{
    return SurveyFile(inSource.path, inStop);
}

Survey SurveyOf(const StillSequenceSource& inSource, const std::stop_token& inStop)
{
    Require(!inSource.paths.empty() && !inSource.frameRate.IsZero(), RQ::kImporterNoContent);
    Survey survey = SurveyFile(inSource.paths.front(), inStop);
    std::optional<VideoInfo>& video = survey.info.video;
    Require(video && video->IsStill(), RQ::kImporterNoImportableStreams);
    video->frameRate = inSource.frameRate;
    video->duration = TickTime::FrameToTime(std::ssize(inSource.paths), inSource.frameRate);
    return survey;
}

Survey SurveyOf(const BarsSource& inSource, const std::stop_token&)
{
    const FrameFormat& format = inSource.format;
    Require(format.HasValidSize() && !inSource.frameRate.IsZero() && inSource.sampleRate.GetValue() >= 1,
            RQ::kImporterBadHeader);
    Require(inSource.duration > TickTime(), RQ::kImporterNoContent);

    const std::int64_t frameCount =
        std::max<std::int64_t>(NearestCount(inSource.duration, inSource.frameRate), 1);
    const TickTime duration = TickTime::FrameToTime(frameCount, inSource.frameRate);
    FilterGraph bars(
        FilterChain().Add("smptebars=size=", format.width, 'x', format.height).Add("format=yuv444p"));
    return {.info = {.video = VideoInfo{format, inSource.frameRate, duration},
                     .audio = AudioInfo{inSource.sampleRate, SV::AudioChannelType::kStereo, duration}},
            .firstPicture = bars.Pull()};
}

Survey SurveyOf(const BitmapSource& inSource, const std::stop_token&)
{
    Require(inSource.bitmap && inSource.bitmap->IsValid(), RQ::kImporterNoContent);
    return {.info = {.video = VideoInfo{.format = inSource.bitmap->format, .hasAlpha = true}},
            .firstPicture = PictureOf(*inSource.bitmap)};
}

} // namespace

Survey SurveySource(const Source& inSource, const std::stop_token& inStop)
{
    return std::visit([&](const auto& inKind) { return SurveyOf(inKind, inStop); }, inSource);
}

ProbeResult Probe(const Source& inSource)
{
    CaptureLog();
    try {
        return {.info = SurveySource(inSource, {}).info};
    } catch (const SourceFailure& failure) {
        return {failure.result};
    } catch (const Failure&) {
        return {RQ::kImporterDecompressionError};
    } catch (const std::bad_alloc&) {
        return {ZUL::kResultOutOfMemory};
    }
}

} // namespace Codec
