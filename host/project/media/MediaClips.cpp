/*
 * Creates the clip object that stands for one media type of a source. A video clip carries
 * editable frame blending and scaling settings, while an audio clip only refers to its source.
 * Callers tell them apart by asking for IVideoClip.
 */
#include "media/MediaClips.h"

#include "PropertyStore.h"
#include "actions/Editable.h"

namespace CV {
namespace {

using Deprecated::ISource;

// The settings belong to the clip and not to the source, so two clips of one source can differ.
// The setters return actions and leave the current values alone.
class VideoClip : public ZUL::Component<VideoClip, IVideoClip, PropertyStore>
{
public:
    explicit VideoClip(InterfaceRef<ISource> inSource) : mSource(std::move(inSource)) {}

    InterfaceRef<ISource> GetSource() const override { return mSource; }

    bool GetFrameBlending() const override { return *mFrameBlending; }
    bool GetScaleToFrameSize() const override { return *mScaleToFrameSize; }

    InterfaceRef<IAction> CreateSetFrameBlendingAction(bool inBlend) override
    {
        return mFrameBlending.CreateSetAction(inBlend);
    }

    InterfaceRef<IAction> CreateSetScaleToFrameSizeAction(bool inScale) override
    {
        return mScaleToFrameSize.CreateSetAction(inScale);
    }

private:
    const InterfaceRef<ISource> mSource;
    Editable<bool> mFrameBlending;
    Editable<bool> mScaleToFrameSize;
};

class AudioClip : public ZUL::Component<AudioClip, IMediaClip>
{
public:
    explicit AudioClip(InterfaceRef<ISource> inSource) : mSource(std::move(inSource)) {}

    InterfaceRef<ISource> GetSource() const override { return mSource; }

private:
    const InterfaceRef<ISource> mSource;
};

} // namespace

InterfaceRef<IMediaClip> CreateMediaClip(MediaType inType, InterfaceRef<ISource> inSource)
{
    // Any type other than video becomes an AudioClip.
    if (inType == kMediaType_Video)
        return ZUL::MakeComponent<VideoClip>(std::move(inSource));
    return ZUL::MakeComponent<AudioClip>(std::move(inSource));
}

} // namespace CV
