/*
 * Surveys one file by reading its header, decoding the first frame of its main video and audio
 * streams, and measuring from the last packets where they end. FileSurveyor runs these steps in a
 * fixed order on one demuxer, whose reading position they share. Each step completes the two
 * Stream records, and the Enter functions then turn these into a Survey. A still is finished after
 * its first frame, and an animation with a single picture is reported as a still too. A stream
 * that holds no data is dropped on the way.
 */
#include "read/Extent.h"
#include "read/Survey.h"

#include <algorithm>
#include <span>

namespace Codec {
namespace {

using tzamediatypes::FieldType;
using tzamediatypes::kTime_Invalid;

/// A main stream: what the header says about it, and then what its two ends show.
struct Stream
{
    Track track;
    AVRational pixelAspect{};
    std::optional<Orientation> orientation;
    // When this is invalid, Measure goes by the duration of the whole file instead.
    TickTime declaredEnd;
    // Its frame is empty until DecodeFirstFrame has run. That drops every stream without a frame,
    // so the functions after it dereference the frame unchecked.
    TimedFrame first;
};

std::optional<Stream> DeclaredStream(const Demuxer& inDemuxer, AVMediaType inType)
{
    AVStream* const stream = inDemuxer.FindMainStream(inType);
    if (!stream)
        return std::nullopt;
    AVFormatContext& context = inDemuxer.GetContext();
    Stream declared{Track(*stream)};
    // Zero when libav cannot tell. EnterVideo refuses that, but a still file never gets there and
    // needs no rate.
    if (inType == AVMEDIA_TYPE_VIDEO)
        declared.track.frameRate = FrameRate(av_q2d(av_guess_frame_rate(&context, stream, nullptr)));
    declared.pixelAspect = stream->sample_aspect_ratio;
    declared.orientation = OrientationOf(*stream);
    declared.declaredEnd =
        TimeOf(stream->start_time, stream->time_base) + TimeOf(stream->duration, stream->time_base);
    return declared;
}

std::string TimecodeOf(const AVFormatContext& inContext)
{
    // The file's own entry wins, then that of the first stream which has one. Without any, the
    // text is empty.
    const AVDictionaryEntry* timecode = av_dict_get(inContext.metadata, "timecode", nullptr, 0);
    for (const AVStream* const stream : std::span(inContext.streams, inContext.nb_streams))
        timecode = timecode ? timecode : av_dict_get(stream->metadata, "timecode", nullptr, 0);
    return timecode ? timecode->value : "";
}

/// Forgets a stream that is announced but holds nothing. One whose data gives no frame is damaged.
void DecodeFirstFrame(Demuxer& ioDemuxer, std::optional<Stream>& ioStream)
{
    if (!ioStream)
        return;
    bool hasData = false;
    // The second use is tried only when the first gives no frame, and begins again at the start of
    // the file.
    for (const Decoder::Use use : {Decoder::Use::kFirstFrame, Decoder::Use::kManyFrames}) {
        // Needed before each attempt, because the previous attempt, or the decoding of the other
        // stream, has moved the shared demuxer on.
        ioDemuxer.Rewind();
        Decoder decoder(ioDemuxer, ioStream->track, use);
        ioStream->first = decoder.Next();
        // Data seen in either attempt counts, as it decides below between a damaged stream and an
        // empty one.
        hasData = hasData || decoder.HasReadData();
        if (ioStream->first.frame)
            break;
    }
    // A first frame without a time is taken to be at zero, so that the later sums and differences
    // have a valid time.
    if (!ioStream->first.time.IsValid())
        ioStream->first.time = {};
    if (!ioStream->first.frame && hasData)
        throw SourceFailure{RQ::kImporterDecompressionError};
    if (!ioStream->first.frame)
        ioStream.reset();
}

FieldType FieldTypeOf(const Stream& inVideo)
{
    // An interlaced flag on the decoded picture outranks the header. Without the flag, the
    // header's field order decides.
    if (const AVFrame& picture = *inVideo.first.frame; picture.interlaced_frame)
        return picture.top_field_first ? FieldType::kUpperFirst : FieldType::kLowerFirst;
    switch (inVideo.track.parameters->field_order) {
    case AV_FIELD_PROGRESSIVE:
        return FieldType::kProgressive;
    case AV_FIELD_TT:
    case AV_FIELD_TB:
        return FieldType::kUpperFirst;
    case AV_FIELD_BB:
    case AV_FIELD_BT:
        return FieldType::kLowerFirst;
    default:
        return FieldType::kUnspecified;
    }
}

FrameFormat UprightFormatOf(const Stream& inVideo, const Orientation& inOrientation)
{
    const AVFrame& picture = *inVideo.first.frame;
    AVRational aspect{1, 1};
    // The last usable value wins: the stream's aspect overrides the picture's, and pixels are
    // square when neither is positive.
    for (const AVRational declared : {picture.sample_aspect_ratio, inVideo.pixelAspect}) {
        if (declared.num > 0 && declared.den > 0)
            aspect = Ratio(declared.num, declared.den);
    }
    const auto across = static_cast<std::uint32_t>(aspect.num);
    const auto down = static_cast<std::uint32_t>(aspect.den);
    // A quarter turn also turns the pixels: 1440 by 1080 with an aspect of 4:3 becomes 1080 by
    // 1440 with 3:4.
    if (inOrientation.swapsAxes)
        return {picture.height, picture.width, {down, across}, FieldTypeOf(inVideo)};
    return {picture.width, picture.height, {across, down}, FieldTypeOf(inVideo)};
}

/// All but its timing.
void EnterPicture(const Stream& inVideo, Survey& ioSurvey)
{
    const AVFrame& picture = *inVideo.first.frame;
    ioSurvey.colour = ColourOf(picture);
    // The picture's own matrix comes before the stream's, and without either it is upright. Must
    // be set before UprightFormatOf is called with it.
    ioSurvey.orientation = OrientationOf(picture).value_or(inVideo.orientation.value_or(Orientation()));
    ioSurvey.info.video = {.format = UprightFormatOf(inVideo, ioSurvey.orientation),
                           .hasAlpha = HasAlpha(picture)};
    if (const FrameFormat& format = ioSurvey.info.video->format; !format.HasValidSize()) {
        // A size that exists but is not supported is told apart from a width or height of zero,
        // which means a broken header.
        const bool hasArea = format.width > 0 && format.height > 0;
        throw SourceFailure{hasArea ? RQ::kImporterUnsupportedCompression : RQ::kImporterBadHeader};
    }
}

Survey SurveyStill(const Stream& inVideo)
{
    Survey survey{.still = inVideo.first.frame};
    EnterPicture(inVideo, survey);
    // Overrides what the picture or header says about fields. As no track is entered, ReadPictures
    // repeats this still and does not open a movie.
    survey.info.video->format.fieldType = FieldType::kProgressive;
    return survey;
}

/// Keeps the pictures on whole frames. Less than a frame of sound before them is a codec's run-up.
TickTime OriginOf(const std::optional<Stream>& inVideo, const std::optional<Stream>& inAudio)
{
    // Run has made sure that at least one stream is left, so without video there is audio.
    if (!inVideo)
        return inAudio->first.time;
    // With the first picture at 1.00 s, sound from 0.90 s and frames of 40 ms, two whole frames
    // fit into the lead, and the origin is 0.92 s. The 20 ms of sound before that are not played.
    // Where sound starts after the picture, the lead is zero and the origin is the first picture.
    const TickTime lead =
        inAudio ? std::max(inVideo->first.time - inAudio->first.time, TickTime()) : TickTime();
    return inVideo->first.time -
           TickTime::FrameToTime(lead.ToFrame64(inVideo->track.frameRate), inVideo->track.frameRate);
}

void EnterVideo(const Stream& inVideo, Survey& ioSurvey)
{
    if (inVideo.track.frameRate.IsZero())
        throw SourceFailure{RQ::kImporterBadHeader};
    // Replaces info.video as a whole, so the rate and duration must be entered after it.
    EnterPicture(inVideo, ioSurvey);
    // Counts from the source's origin, not from the first picture, so frames before it that hold
    // only sound are included.
    const std::int64_t frameCount =
        NearestCount(inVideo.track.end - ioSurvey.origin, inVideo.track.frameRate);
    ioSurvey.videoTrack = inVideo.track;
    ioSurvey.info.video->frameRate = inVideo.track.frameRate;
    ioSurvey.info.video->duration =
        TickTime::FrameToTime(std::max<std::int64_t>(frameCount, 1), inVideo.track.frameRate);
}

SV::AudioChannelType ChannelTypeOf(int inChannelCount)
{
    using enum SV::AudioChannelType;
    // One channel is mono and two are stereo; 3 to 8 count as 5.1, and more as 16 channels.
    if (inChannelCount <= 2)
        return inChannelCount == 1 ? kMono : kStereo;
    return inChannelCount <= kMostSurroundChannels ? k51 : k16Channel;
}

/// A codec fills up its last block, and not every file says by how much. Were that counted as sound, the
/// source would end in a black frame.
TickTime WithoutPadding(TickTime inDuration, const Stream& inAudio, const std::optional<VideoInfo>& inVideo)
{
    constexpr int kLongestPadding = 2048;
    // Codecs with a fixed number of bits per sample, such as PCM, have no blocks to fill up, so
    // their padding is zero and their sound is never shortened.
    const bool hasBlocks = av_get_exact_bits_per_sample(inAudio.track.parameters->codec_id) == 0;
    const TickTime padding = TimeOf(hasBlocks ? kLongestPadding : 0, {1, inAudio.first.frame->sample_rate});
    // At 48000 Hz the padding is at most 42.7 ms: beside 10 s of video, sound of 10.03 s is cut to
    // 10 s, while 10.1 s stays. Sound that is shorter than the video keeps its length, because the
    // smaller value is taken.
    return inVideo && inDuration - inVideo->duration <= padding ? std::min(inDuration, inVideo->duration)
                                                                : inDuration;
}

void EnterAudio(const Stream& inAudio, Survey& ioSurvey)
{
    const AVFrame& block = *inAudio.first.frame;
    const FrameRate rate = FrameRate::FromRatio(block.sample_rate);
    if (rate.IsZero())
        throw SourceFailure{RQ::kImporterBadHeader};
    // Negative when the sound ends before the origin; it is raised to zero where it is entered
    // below.
    const TickTime duration =
        TickTime::FrameToTime(NearestCount(inAudio.track.end - ioSurvey.origin, rate), rate);
    ioSurvey.audioTrack = inAudio.track;
    // FileSoundReader counts whole blocks from here to recover exact sample times.
    ioSurvey.firstBlockEnd = inAudio.first.time + TickTime::FrameToTime(block.nb_samples, rate);
    ioSurvey.info.audio = {rate, ChannelTypeOf(block.ch_layout.nb_channels),
                           WithoutPadding(std::max(duration, TickTime()), inAudio, ioSurvey.info.video)};
}

/// Looks at a file from its header to its last packets.
class FileSurveyor
{
public:
    FileSurveyor(const std::u16string& inPath, const std::stop_token& inStop) : mDemuxer(inPath, inStop)
    {
        // Done before anything is decoded, so that a file that was cut short is refused at once.
        CheckSize(inPath, mDemuxer);
    }

    Survey Run()
    {
        ReadHeader();
        DecodeFirstFrame(mDemuxer, mVideo);
        DecodeFirstFrame(mDemuxer, mAudio);
        if (!mVideo && !mAudio)
            throw SourceFailure{MeaningOfNoFrames()};
        // Returns before the ends are measured, since a still has no duration to learn.
        if (mVideo && Kind() == FileKind::kStill)
            return SurveyStill(*mVideo);

        MeasureEnds();
        const Survey survey = SurveyMovie();
        const std::optional<VideoInfo>& video = survey.info.video;
        // Whether an animation moves is known only from its measured duration, so the whole movie
        // survey is made first and dropped if there is just one picture.
        const bool hasOnePicture = video && video->duration.ToFrame64(video->frameRate) == 1;
        return hasOnePicture && Kind() == FileKind::kAnimation ? SurveyStill(*mVideo) : survey;
    }

private:
    FileKind Kind() const { return mDemuxer.GetType().kind; }

    ZUL::Result MeaningOfNoFrames() const
    {
        // Without a signature, the file may not be of the detected format at all, so it is
        // reported as not recognised instead of damaged or empty.
        if (!mDemuxer.HasSignature())
            return RQ::kImporterNotFound;
        return Kind() == FileKind::kStill ? RQ::kImporterBadFile : RQ::kImporterNoContent;
    }

    void ReadHeader()
    {
        // Must come before DeclaredStream, which copies rates and times that this may still fill
        // in. A still does without it.
        if (Kind() != FileKind::kStill)
            mDemuxer.FindStreamInfo();
        mVideo = DeclaredStream(mDemuxer, AVMEDIA_TYPE_VIDEO);
        mAudio = DeclaredStream(mDemuxer, AVMEDIA_TYPE_AUDIO);
        if (!mVideo && !mAudio)
            throw SourceFailure{RQ::kImporterNoImportableStreams};
        mTimecode = TimecodeOf(mDemuxer.GetContext());
        // libav gives this in millionths of a second: 2500000 is 2.5 s.
        mDeclaredDuration = TimeOf(mDemuxer.GetContext().duration, {1, AV_TIME_BASE});
        mPromisedEnd = PromisedEnd(mDemuxer);
    }

    void MeasureEnds()
    {
        // Works as a start value for max only as long as it compares below every valid time.
        TickTime end = kTime_Invalid;
        for (std::optional<Stream>* const stream : {&mVideo, &mAudio}) {
            if (*stream)
                end = std::max(end, Measure(**stream));
        }
        // The later of the two ends is held against the promise, so one track may stop early if
        // the other goes on. An invalid end means that neither track had a time to measure.
        if (!end.IsValid() || end + kEndTolerance < mPromisedEnd)
            throw SourceFailure{RQ::kImporterBadFile};
    }

    TickTime Measure(Stream& ioStream)
    {
        const bool isDeclared = ioStream.declaredEnd.IsValid();
        // For a stream that starts at 2 s in a file of 10 s, the guess is 12 s. It tells
        // MeasureEnd where to look, and CheckMeasuredEnd what to compare the result with.
        const TickTime guess = isDeclared ? ioStream.declaredEnd : ioStream.first.time + mDeclaredDuration;
        ioStream.track.end = MeasureEnd(mDemuxer, ioStream.track, guess);
        CheckMeasuredEnd(mDemuxer, ioStream.first.time, guess, ioStream.track.end);

        // An edit list may end the sound in the middle of a packet.
        if (isDeclared && !ioStream.track.IsVideo() && Kind() == FileKind::kIndexed)
            ioStream.track.end = std::min(ioStream.track.end, ioStream.declaredEnd);
        return ioStream.track.end;
    }

    Survey SurveyMovie() const
    {
        // The origin comes first, because both Enter functions count from it. Video goes before
        // audio, because WithoutPadding compares the sound with the video's duration.
        Survey survey{.info = {.timecode = mTimecode}, .origin = OriginOf(mVideo, mAudio)};
        if (mVideo)
            EnterVideo(*mVideo, survey);
        if (mAudio)
            EnterAudio(*mAudio, survey);
        return survey;
    }

    Demuxer mDemuxer;
    std::optional<Stream> mVideo;
    std::optional<Stream> mAudio;
    std::string mTimecode;
    TickTime mDeclaredDuration;
    TickTime mPromisedEnd;
};

} // namespace

Survey SurveyFile(const std::u16string& inPath, const std::stop_token& inStop)
{
    // The surveyor and its demuxer last only for this call; the readers open the file again by its
    // path and the surveyed tracks.
    return FileSurveyor(inPath, inStop).Run();
}

} // namespace Codec
