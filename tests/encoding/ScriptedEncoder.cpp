/*
 * Builds the source sequence for the tests from a description alone. MakeSource wraps the video
 * format in a media info object and has the library turn that into a sequence, so no media file
 * has to exist.
 */
#include "ScriptedEncoder.h"

#include <ortiva/MediaHelpers.h>

namespace Testing {
namespace {

using namespace CV::Deprecated;

class DescribedMedia final : public ZUL::Component<DescribedMedia, IMediaInfo>
{
public:
    explicit DescribedMedia(const CV::VideoFormat& inVideo) : mVideo(inVideo) {}

    std::uint32_t GetMediaCount() const override { return 1; }

    // The index is ignored because there is just one medium. Picture and sound get the same
    // duration, so neither outlasts the other.
    MediaDescription GetMediaDescription(std::uint32_t) const override
    {
        const auto duration = CV::TickTime::SecondsToTime(10);
        return {.name = u"clip",
                .video = VideoDescription{mVideo, duration},
                .audio = AudioDescription{{tzamediatypes::kFrameRate_Audio44100}, duration}};
    }

    ZUL::InterfaceRef<IAudioPreparation> GetAudioPreparation(CV::FrameRate) override { return nullptr; }

private:
    CV::VideoFormat mVideo;
};

} // namespace

ZUL::InterfaceRef<IMediaInfo> MakeMediaInfo(const CV::VideoFormat& inVideo)
{
    return ZUL::MakeComponent<DescribedMedia>(inVideo);
}

ZUL::InterfaceRef<CV::ISequence> MakeSource(const CV::VideoFormat& inVideo)
{
    ZUL::InterfaceRef<CV::ISequence> sequence;
    Ortiva::CreateSequenceFromMediaInfo(MakeMediaInfo(inVideo), {}, sequence);
    return sequence;
}

} // namespace Testing
