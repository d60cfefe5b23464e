#pragma once

#include <host/media/VideoFrame.h>
#include <host/project/Tracks.h>

#include <memory>

namespace RQ {

/// Whatever a client wants to get back with the answer to a request. It is counted, so that it is also freed
/// when the client has gone before the answer.
using RequestContext = std::shared_ptr<void>;

/// Hears, exactly once for each asynchronous request and on the UI thread, what became of it.
/// It must also answer ZUL::IWeakReferenceCapable, since a renderer holds its client weakly.
class IRenderFrameClient : public ZUL::ZULUnknown
{
public:
    static constexpr ZUL::Guid kIID{"2ACAACC3-000F-4E80-9949-B7F58E3ACC32"};

    virtual void OnFrameRendered(RequestContext inContext, const tzamediatypes::TickTime& inTime,
                                 ZUL::InterfaceRef<SV::IVideoFrame> inFrame) = 0;
    virtual void OnRequestCancelled(RequestContext inContext) = 0;

    /// The frame could not be rendered.
    virtual void OnRequestDropped(RequestContext inContext) = 0;
};

inline constexpr ZUL::Guid kFrameRendererClassID{"6593E8B4-4082-48a4-A816-D02043C80893"};

/// Renders single frames of a sequence along the same path as an export. One thread at a time uses it.
/// The settings hold for the requests that follow. Releasing the renderer cancels the pending requests.
class IFrameRenderer : public ZUL::ZULUnknown
{
public:
    static constexpr ZUL::Guid kIID{"C2608A2C-265D-494A-9106-AA8E794703BD"};

    /// The frames to make; the sequence's frame is scaled to fit them.
    virtual void SetFrameGeometry(const ZUL::ParamRect& inFrameRect,
                                  tzamediatypes::PixelAspectRatio inPixelAspect) = 0;
    virtual void SetFieldType(tzamediatypes::FieldType inFieldType) = 0;

    /// Whether an interlaced frame gets both its fields, as in an export, or is made progressive.
    /// This switch and the next two start out off, which gives the quickest draft.
    virtual void Operation14(bool inRenderFields) = 0;

    /// Whether the clips' effects show.
    virtual void Operation13(bool inRenderEffects) = 0;

    /// Whether scaling is as good as an export's.
    virtual void Operation22(bool inHighQuality) = 0;

    virtual void SetRenderFrameClient(const ZUL::InterfaceRef<IRenderFrameClient>& inClient) = 0;

    /// Cancels every pending request.
    virtual void Operation11() = 0;

    /// Renders the frame of inRate that inTime lies in, from the tracks as they are now.
    ///
    /// A synchronous request answers the frame, or nothing when it cannot be rendered or inPixelFormats lacks
    /// kPixelFormat_BGRA_4444_8u. An asynchronous one answers nothing, and reports inContext to the client.
    virtual ZUL::InterfaceRef<SV::IVideoFrame>
    RenderFrame(tzamediatypes::TickTime inTime, tzamediatypes::FrameRate inRate,
                const ZUL::InterfaceRef<CV::IVideoTrackGroup>& inTracks,
                std::span<const SV::PixelFormat> inPixelFormats, bool inSynchronous,
                RequestContext inContext) = 0;
};

} // namespace RQ
