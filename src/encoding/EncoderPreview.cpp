/*
 * Renders single frames of a sequence on request, and makes scaled copies of the exporter's
 * current frame. SetSequence has to come first, as both paths use what it stores. A frame request
 * configures the renderer, then ends in the callback: directly when synchronous, otherwise through
 * a call on the main thread that either SubmitFrameRequest or OnFrameRendered queues.
 * GetCurrentFrame does not use the renderer.
 */
#include "EncoderPreview.h"

#include "FilterGeometry.h"

#include <host/foundation/ClassFactory.h>
#include <host/foundation/UIThread.h>

namespace Ortiva {
namespace {

constexpr SV::PixelFormat kPixelFormats[] = {SV::kPixelFormat_BGRA_4444_8u};

// The lambda owns the frame and the callback, so both last until the main thread has run it.
void CompleteOnMainThread(TickTime inTime, InterfaceRef<SV::IVideoFrame> inFrame, FrameCallback inCallback)
{
    ZUL::AsyncCallFromMainThread(
        [inTime, frame = std::move(inFrame), callback = std::move(inCallback)] { callback(inTime, frame); });
}

/// The largest frame inside inTarget that has the picture's displayed shape.
ParamRect FitInto(const ParamRect& inTarget, const SV::IVideoFrame& inPicture)
{
    // Both sides of the picture serve as divisors, so the caller checks HasPixels first. A
    // 1920x1080 picture with square pixels would be 853 wide at the full height of a 640x480
    // target. That is too wide, so it gets the full width and a height of 640 * 1080 / 1920 = 360.
    // The casts round down, which keeps the result inside the target.
    const ParamRect bounds = inPicture.GetBounds();
    const float shownWidth = bounds.Width() * static_cast<float>(inPicture.GetPixelAspectRatio().ToDouble());
    const float width = shownWidth * inTarget.Height() / bounds.Height();
    if (width <= inTarget.Width())
        return {.right = static_cast<std::int32_t>(width), .bottom = inTarget.Height()};
    const float height = static_cast<float>(inTarget.Width()) * bounds.Height() / shownWidth;
    return {.right = inTarget.Width(), .bottom = static_cast<std::int32_t>(height)};
}

} // namespace

EncoderPreview::EncoderPreview()
    : mRenderer(ZUL::CreateInstance<RQ::IFrameRenderer>(RQ::kFrameRendererClassID))
{}

void EncoderPreview::SetSequence(InterfaceRef<CV::ISequence> inSequence,
                                 InterfaceRef<RQ::IExporter> inExporter)
{
    mSequence = std::move(inSequence);
    mExporter = std::move(inExporter);
    // VideoTracks reads mSequence, so this has to follow the assignment. It replaces a size that
    // was set earlier.
    SetFrameRect(VideoTracks()->GetFrameRect());
}

InterfaceRef<CV::IVideoTrackGroup> EncoderPreview::VideoTracks() const
{
    return ZUL::Require<CV::IVideoTrackGroup>(mSequence->GetTrackGroup(CV::kMediaType_Video));
}

void EncoderPreview::RequestPreviewFrame(const TickTime& inTime, FrameCallback inCallback, bool inSynchronous)
{
    if (inSynchronous)
        mRenderer->Operation11();
    SubmitFrameRequest(inTime, inCallback, inSynchronous);
}

void EncoderPreview::SubmitFrameRequest(TickTime inTime, const FrameCallback& inCallback, bool inSynchronous)
{
    // Repeated for each request, because the sequence and the frame size can change in between.
    SetUpRenderer();
    if (!inSynchronous)
        mRenderer->SetRenderFrameClient(GetSelfRef());
    const auto frame = mRenderer->RenderFrame(inTime, GetFrameRate(), VideoTracks(), kPixelFormats,
                                              inSynchronous, std::make_shared<FrameCallback>(inCallback));
    // A synchronous caller has its callback called before this returns, even with a null frame. In
    // the asynchronous case a null frame calls nothing here, and the callback waits in the
    // request's context for OnFrameRendered.
    if (inSynchronous)
        inCallback(inTime, frame);
    else if (frame)
        CompleteOnMainThread(inTime, frame, inCallback);
}

/// A preview shows what an export would write, not a draft.
void EncoderPreview::SetUpRenderer()
{
    mRenderer->SetFrameGeometry(mFrameRect, VideoTracks()->Operation5());
    mRenderer->Operation22(/*inHighQuality=*/true);
    mRenderer->SetFieldType(mSequence->GetFieldType());
    mRenderer->Operation14(/*inRenderFields=*/true);
    mRenderer->Operation13(/*inRenderEffects=*/true);
}

void EncoderPreview::OnFrameRendered(RQ::RequestContext inContext, const TickTime& inTime,
                                     InterfaceRef<SV::IVideoFrame> inFrame)
{
    // The cast must name the type that SubmitFrameRequest put into the context.
    CompleteOnMainThread(inTime, std::move(inFrame), *std::static_pointer_cast<FrameCallback>(inContext));
}

void EncoderPreview::GetCurrentFrame(InterfaceRef<SV::IVideoFrame>& outFrame, const ParamRect& inTarget,
                                     const PixelAspectRatio& inTargetPixelAspectRatio) const
{
    // Cleared first, so that an early return or a failed copy leaves null and not an older frame.
    outFrame = nullptr;
    const auto current = mExporter->GetCurrentFrame();
    if (!current || !HasPixels(current->GetBounds()) || !HasPixels(inTarget))
        return;

    const ParamRect size = FitInto(inTarget, *current);
    const auto copy = TY::CreateVideoFrame(SV::kPixelFormat_BGRA_4444_8u, size.Width(), size.Height(),
                                           inTargetPixelAspectRatio);
    if (copy &&
        ZUL::Succeeded(TY::VideoFrameManipulators::CopyFrame(current, copy, TY::RenderQuality::kMedium)))
        outFrame = copy;
}

} // namespace Ortiva
