/*
 * Makes the survey of any kind of source, with one SurveyOf overload for each. A file is surveyed
 * by SurveyFile unless a recent result is at hand, a sequence is judged by its first still, and
 * bars and bitmaps are described from their own settings. SurveySource lets failures pass, while
 * Probe turns them into result codes. The recent surveys are shared by the whole process and
 * guarded by a lock.
 */
#include "read/Survey.h"

#include "libav/FilterGraph.h"
#include "libav/Frames.h"

#include <host/foundation/Files.h>

#include <algorithm>
#include <deque>
#include <mutex>

namespace Codec {
namespace {

using tzacore::filesupport::FileVersion;

void Require(bool inHolds, ZUL::Result inOtherwise)
{
    if (!inHolds)
        throw SourceFailure{inOtherwise};
}

/// The surveys of the latest movie and sound files. An import, each preview and both streams of an export all
/// ask for the same one, and making it costs as much as decoding several pictures.
class RecentSurveys
{
public:
    std::optional<Survey> Find(const FileVersion& inVersion) const
    {
        const std::lock_guard lock(mLock);
        const auto found = std::ranges::find(mEntries, inVersion, &Entry::first);
        // Returns a copy, since another thread may drop the entry as soon as the lock is released.
        return found != mEntries.end() ? std::optional(found->second) : std::nullopt;
    }

    void Add(const FileVersion& inVersion, const Survey& inSurvey)
    {
        constexpr std::size_t kMostEntries = 8;
        const std::lock_guard lock(mLock);
        // The newest entry goes first, and the ninth pushes out the oldest; a Find does not renew
        // an entry. Two threads that survey one file at once may both add it, which only costs a
        // place, as Find takes the first match.
        mEntries.emplace_front(inVersion, inSurvey);
        if (mEntries.size() > kMostEntries)
            mEntries.pop_back();
    }

private:
    using Entry = std::pair<FileVersion, Survey>;

    mutable std::mutex mLock;
    std::deque<Entry> mEntries;
};

Survey SurveyOf(const FileSource& inSource, const std::stop_token& inStop)
{
    // Never destroyed: a preview may still be rendering while the process exits.
    static auto* const recent = new RecentSurveys;

    const tzacore::filesupport::File file(inSource.path);
    // Taken before the survey is made: if the file changes meanwhile, the result is stored under
    // the old version and is not found for the new one.
    const std::optional<FileVersion> version = file.Exists() ? file.Version() : std::nullopt;
    Require(version.has_value(), RQ::kImporterFileOpenFailed);
    if (std::optional<Survey> known = recent->Find(*version))
        return std::move(*known);
    Survey survey = SurveyFile(inSource.path, inStop);
    // A survey with a still would keep its whole picture in memory, so it is made afresh each
    // time.
    if (!survey.still)
        recent->Add(*version, survey);
    return survey;
}

Survey SurveyOf(const StillSequenceSource& inSource, const std::stop_token& inStop)
{
    // Must precede front(), which needs at least one path.
    Require(!inSource.paths.empty() && !inSource.frameRate.IsZero(), RQ::kImporterNoContent);
    // Only the first file is opened here. A later one that cannot be read fails when
    // StillSequenceReader reaches it.
    Survey survey = SurveyFile(inSource.paths.front(), inStop);
    std::optional<VideoInfo>& video = survey.info.video;
    Require(video && video->IsStill(), RQ::kImporterNoImportableStreams);
    video->frameRate = inSource.frameRate;
    // Each path lasts one frame: 50 paths at 25 frames per second make 2 s.
    video->duration = TickTime::FrameToTime(std::ssize(inSource.paths), inSource.frameRate);
    return survey;
}

Survey SurveyOf(const BarsSource& inSource, const std::stop_token&)
{
    const FrameFormat& format = inSource.format;
    Require(format.HasValidSize() && !inSource.frameRate.IsZero() && inSource.sampleRate.GetValue() >= 1,
            RQ::kImporterBadHeader);
    Require(inSource.duration > TickTime(), RQ::kImporterNoContent);

    // Rounds to whole frames, but to no fewer than one: 0.01 s at 25 frames per second is a
    // quarter of a frame, and becomes one frame of 0.04 s. Sound gets the same rounded duration.
    const std::int64_t frameCount =
        std::max<std::int64_t>(NearestCount(inSource.duration, inSource.frameRate), 1);
    const TickTime duration = TickTime::FrameToTime(frameCount, inSource.frameRate);
    FilterGraph bars(
        FilterChain().Add("smptebars=size=", format.width, 'x', format.height).Add("format=yuv444p"));
    // One picture is enough, because ConstantReader repeats it for every index.
    const Frame picture = bars.Pull();
    return {.info = {.video = VideoInfo{format, inSource.frameRate, duration},
                     .audio = AudioInfo{inSource.sampleRate, SV::AudioChannelType::kStereo, duration}},
            .still = picture,
            .colour = ColourOf(*picture)};
}

Survey SurveyOf(const BitmapSource& inSource, const std::stop_token&)
{
    Require(inSource.bitmap && inSource.bitmap->IsValid(), RQ::kImporterNoContent);
    return {.info = {.video = VideoInfo{.format = inSource.bitmap->format, .hasAlpha = true}},
            .still = PictureOf(*inSource.bitmap)};
}

} // namespace

Survey SurveySource(const Source& inSource, const std::stop_token& inStop)
{
    // A kind added to Source needs its own SurveyOf, or this does not compile.
    return std::visit([&](const auto& inKind) { return SurveyOf(inKind, inStop); }, inSource);
}

ProbeResult Probe(const Source& inSource)
{
    CaptureLog();
    try {
        // An empty stop token can never be asked to stop, so a probe runs to its end.
        return {.info = SurveySource(inSource, {}).info};
    } catch (const SourceFailure& failure) {
        return {failure.result};
    } catch (const Failure&) {
        // A SourceFailure brings its own result, whereas other failures all get this one.
        // Exceptions of further types pass through to the caller.
        return {RQ::kImporterDecompressionError};
    } catch (const std::bad_alloc&) {
        return {ZUL::kResultOutOfMemory};
    }
}

} // namespace Codec
