#pragma once

#include <ortiva/EncoderPreview.h>

#include <host/foundation/WeakReference.h>
#include <host/media/Exporter.h>
#include <host/media/FrameRenderer.h>
#include <host/project/Sequence.h>

namespace Ortiva {

/// Until SetSequence, every operation but GetFrameRect raises ZUL::NullInterfaceException.
class EncoderPreview final
    : public ZUL::WeakComponent<EncoderPreview, IEncoderPreview, RQ::IRenderFrameClient>
{
public:
    EncoderPreview();

    /// Shows inSequence at its own size; GetCurrentFrame asks inExporter.
    void SetSequence(InterfaceRef<CV::ISequence> inSequence, InterfaceRef<RQ::IExporter> inExporter);

    /// The size of the frames that are requested from now on.
    void SetFrameRect(const ParamRect& inRect) { mFrameRect = inRect; }

    ParamRect GetFrameRect() const override { return mFrameRect; }
    FrameRate GetFrameRate() const override { return mSequence->GetVideoFrameRate(); }
    PixelAspectRatio GetPixelAspectRatio() const override { return mSequence->GetPixelAspectRatio(); }
    TickTime GetDuration() const override { return mSequence->GetEndTime(); }
    void RequestPreviewFrame(const TickTime& inTime, FrameCallback inCallback, bool inSynchronous) override;
    void GetCurrentFrame(InterfaceRef<SV::IVideoFrame>& outFrame, const ParamRect& inTarget,
                         const PixelAspectRatio& inTargetPixelAspectRatio) const override;

    /// A request's context is its callback, which goes with it when there is no frame to tell of.
    void OnFrameRendered(RQ::RequestContext inContext, const TickTime& inTime,
                         InterfaceRef<SV::IVideoFrame> inFrame) override;
    void OnRequestCancelled(RQ::RequestContext) override {}
    void OnRequestDropped(RQ::RequestContext) override {}

private:
    InterfaceRef<CV::IVideoTrackGroup> VideoTracks() const;
    void SetUpRenderer();
    void SubmitFrameRequest(TickTime inTime, const FrameCallback& inCallback, bool inSynchronous);

    InterfaceRef<CV::ISequence> mSequence;
    InterfaceRef<RQ::IExporter> mExporter;
    const InterfaceRef<RQ::IFrameRenderer> mRenderer;
    ParamRect mFrameRect;
};

} // namespace Ortiva
