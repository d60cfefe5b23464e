/*
 * Lends out copies of the project's formats and takes edited ones back. A getter builds a settings
 * object from the stored format, and the matching setter copies that object's format into the
 * project again.
 */
#include "projects/Settings.h"

namespace CV {
namespace {

// Only the frame rate and frame rect can be changed here; pixel aspect ratio and field type stay
// as constructed.
class VideoSettings : public ZUL::Component<VideoSettings, IVideoSettings>
{
public:
    explicit VideoSettings(const VideoFormat& inFormat) : mFormat(inFormat) {}

    VideoFormat GetFormat() const override { return mFormat; }
    void SetFrameRate(FrameRate inRate) override { mFormat.frameRate = inRate; }
    void SetFrameRect(const ParamRect& inRect) override { mFormat.frameRect = inRect; }

private:
    VideoFormat mFormat;
};

} // namespace

InterfaceRef<IVideoSettings> ProjectSettings::GetVideoSettings() const
{
    return ZUL::MakeComponent<VideoSettings>(mVideoFormat);
}

void ProjectSettings::SetVideoSettings(const InterfaceRef<IVideoSettings>& inSettings)
{
    mVideoFormat = inSettings->GetFormat();
}

InterfaceRef<IAudioSettings> ProjectSettings::GetAudioSettings() const
{
    return ZUL::MakeComponent<AudioSettings>(mAudioFormat);
}

void ProjectSettings::SetAudioSettings(const InterfaceRef<IAudioSettings>& inSettings)
{
    mAudioFormat = inSettings->GetFormat();
}

} // namespace CV
