/*
 * Builds clips and sequences from plain descriptions instead of files. DescribeMovie fills in a
 * description, MasterClipOf wraps each one in a DescribedMediaInfo and hands it to the media
 * factory, and Select and Insert bring the clip into a sequence through an executed action.
 * SequenceLasting runs that whole path. Selections and the empty sequence take their frame rate
 * from the same PAL format as the described video.
 */
#pragma once

#include <host/foundation/Component.h>
#include <host/project/MasterClip.h>

/// Master clips and sequences of media that is only described, for tests that never render it.
namespace Testing {

inline tzamediatypes::TickTime Seconds(double inSeconds)
{
    return tzamediatypes::TickTime::SecondsToTime(inSeconds);
}

inline constexpr CV::VideoFormat kPALVideo{.frameRate = tzamediatypes::kFrameRate_VideoPAL,
                                           .frameRect = {0, 0, 720, 576}};
inline constexpr CV::AudioFormat kStereoAudio{.sampleRate = tzamediatypes::kFrameRate_Audio48000};

class DescribedMediaInfo : public ZUL::Component<DescribedMediaInfo, CV::Deprecated::IMediaInfo>
{
public:
    explicit DescribedMediaInfo(std::vector<CV::Deprecated::MediaDescription> inMedia)
        : mMedia(std::move(inMedia))
    {}
    explicit DescribedMediaInfo(const CV::Deprecated::MediaDescription& inMedia) : mMedia{inMedia} {}

    std::uint32_t GetMediaCount() const override { return static_cast<std::uint32_t>(mMedia.size()); }
    CV::Deprecated::MediaDescription GetMediaDescription(std::uint32_t inIndex) const override
    {
        // An index past the end throws std::out_of_range.
        return mMedia.at(inIndex);
    }
    ZUL::InterfaceRef<CV::Deprecated::IAudioPreparation> GetAudioPreparation(CV::FrameRate) override
    {
        return {};
    }

private:
    const std::vector<CV::Deprecated::MediaDescription> mMedia;
};

/// PAL video and stereo audio. A stream of 0 seconds is left out.
inline CV::Deprecated::MediaDescription DescribeMovie(double inVideoSeconds, double inAudioSeconds)
{
    // A part that is skipped keeps its default value: DescribeMovie(0, 5) describes 5 seconds of
    // sound and no picture.
    CV::Deprecated::MediaDescription media{.name = u"Movie", .filePath = u"/movies/Movie.mov"};
    if (inVideoSeconds > 0)
        media.video = {kPALVideo, Seconds(inVideoSeconds)};
    if (inAudioSeconds > 0)
        media.audio = {kStereoAudio, Seconds(inAudioSeconds)};
    return media;
}

inline ZUL::InterfaceRef<CV::IMasterClip>
MasterClipOf(const std::vector<CV::Deprecated::MediaDescription>& inMedia)
{
    std::vector<ZUL::InterfaceRef<CV::Deprecated::IMedia>> list;
    for (const auto& description : inMedia) {
        // Each description gets an info object of its own, so its index there is 0; emplace_back
        // adds the empty reference that the factory fills.
        CV::Deprecated::MediaFactory::CreateFileMedia(ZUL::MakeComponent<DescribedMediaInfo>(description),
                                                      /*inIndex=*/0, list.emplace_back());
    }
    return CV::MasterClipFactory::CreateMasterClip(list, tzamediatypes::TimeDisplay::kFrames);
}

inline ZUL::Result Insert(const ZUL::InterfaceRef<CV::ITrackItemSelection>& inSelection,
                          const ZUL::InterfaceRef<CV::ISequence>& inSequence, CV::TickTime inTime = {})
{
    // The editor creates the action and the executor, another interface of the same sequence, runs
    // it.
    const auto editor = ZUL::Require<CV::ISequenceEditor>(inSequence);
    return ZUL::Require<CV::IActionExecutor>(inSequence)
        ->ExecuteAction(editor->CreateInsertSelectionAction(inSelection, inTime, CV::kMediaType_Video));
}

inline ZUL::InterfaceRef<CV::ITrackItemSelection>
Select(const ZUL::InterfaceRef<CV::IMasterClip>& inMasterClip, const CV::SelectionOptions& inOptions = {})
{
    return CV::TrackItemSelectionFactory::CreateSelection(inMasterClip, kPALVideo.frameRate, inOptions);
}

inline ZUL::InterfaceRef<CV::ISequence> EmptySequence()
{
    return CV::SequenceFactory::CreateSequence(u"Sequence", kPALVideo, kStereoAudio);
}

/// Holds one movie, and has no undo history.
inline ZUL::InterfaceRef<CV::ISequence> SequenceLasting(double inSeconds)
{
    const auto sequence = EmptySequence();
    Insert(Select(MasterClipOf({DescribeMovie(inSeconds, inSeconds)})), sequence);
    // The insertion was an executed action, so a clone is returned in place of the sequence that
    // was edited.
    return sequence->Clone();
}

} // namespace Testing
