/*
 * Renders single frames of a video track group, either at once for the caller or on a work queue
 * with an answer to a client. RenderFrame flattens the tracks and copies the settings into a
 * FrameJob during the call, so later edits and setter calls affect later frames only. For a queued
 * frame, FrameRequest runs the job and posts the outcome to the main thread, where a client that
 * still exists learns that the frame was rendered, cancelled or dropped.
 */
#include <host/media/FrameRenderer.h>

#include "Classes.h"
#include "render/BitmapFrames.h"
#include "render/Flatten.h"

#include <host/codec/Render.h>
#include <host/foundation/ClassFactory.h>
#include <host/foundation/ThreadedWorkQueue.h>
#include <host/foundation/UIThread.h>
#include <host/foundation/WeakReference.h>

#include <algorithm>

namespace RQ {
namespace {

using tzamediatypes::FieldType;
using tzamediatypes::FrameRate;
using tzamediatypes::TickTime;
using ZUL::InterfaceRef;

/// All that is needed to render one frame on any thread.
struct FrameJob
{
    std::optional<Codec::RenderPlan> plan; ///< nothing when the frame cannot be rendered
    Codec::VideoFormat format;
    TickTime time;

    InterfaceRef<SV::IVideoFrame> Render(const std::stop_token& inStop = {}) const
    {
        if (!plan || inStop.stop_requested())
            return nullptr;
        // Moves the time to a frame boundary, so that times with the same frame number give the
        // same picture: at 25 frames a second, frame 3 is rendered at 0.12 seconds. The client is
        // still told the time that was asked for.
        const TickTime frameStart = TickTime::FrameToTime(time.ToFrame64(format.frameRate), format.frameRate);
        return TY::FrameFromBitmap(Codec::RenderFrame(*plan, format, frameStart, inStop));
    }
};

class FrameRequest : public ZUL::Component<FrameRequest, ZUL::IThreadedQueueRequest>
{
public:
    FrameRequest(FrameJob inJob, ZUL::WeakReference inClient, RequestContext inContext,
                 std::stop_token inStop)
        : mJob(std::move(inJob)), mClient(std::move(inClient)), mContext(std::move(inContext)),
          mStop(std::move(inStop))
    {}

    void Run() override { PostAnswer(mJob.Render(mStop)); }

    /// The client is only ever held on the UI thread. Held on the queue's, it might die there, and with it
    /// the renderer and the queue.
    void PostAnswer(InterfaceRef<SV::IVideoFrame> inFrame)
    {
        // The lambda holds a reference to the request, which keeps it alive until it has answered.
        ZUL::AsyncCallFromMainThread(
            [self = GetSelfRef(), frame = std::move(inFrame)] { self->Answer(frame); });
    }

private:
    void Answer(const InterfaceRef<SV::IVideoFrame>& inFrame)
    {
        // The context is moved out and can be handed over only once, so a request must not be
        // answered twice.
        RequestContext context = std::move(mContext);
        const auto client = mClient.Lock<IRenderFrameClient>();
        if (!client)
            return;
        // This is tested before the frame because a stop also makes Render return null. A frame
        // that was finished before the stop is reported as cancelled too.
        if (mStop.stop_requested())
            client->OnRequestCancelled(std::move(context));
        else if (inFrame)
            client->OnFrameRendered(std::move(context), mJob.time, inFrame);
        else
            client->OnRequestDropped(std::move(context));
    }

    const FrameJob mJob;
    const ZUL::WeakReference mClient;
    RequestContext mContext;
    const std::stop_token mStop;
};

void RemoveEffects(Codec::VideoPlan& ioPlan)
{
    // Every field that is not named here goes back to its default.
    for (Codec::Stage& stage : ioPlan.stages)
        stage = {.frame = stage.frame, .scaleToFrame = stage.scaleToFrame};
}

class FrameRenderer : public ZUL::Component<FrameRenderer, IFrameRenderer>
{
public:
    // This runs before the queue member is destroyed, so requests that have not begun to render
    // find the stop and return at once.
    ~FrameRenderer() override { mPending.request_stop(); }

    void SetFrameGeometry(const ZUL::ParamRect& inFrameRect,
                          tzamediatypes::PixelAspectRatio inPixelAspect) override
    {
        // The field type is carried over, so this and SetFieldType may be called in either order.
        mFrame = {inFrameRect.Width(), inFrameRect.Height(), inPixelAspect, mFrame.fieldType};
    }

    void SetFieldType(FieldType inFieldType) override { mFrame.fieldType = inFieldType; }
    void Operation14(bool inRenderFields) override { mRenderFields = inRenderFields; }
    void Operation13(bool inRenderEffects) override { mRenderEffects = inRenderEffects; }
    void Operation22(bool inHighQuality) override { mHighQuality = inHighQuality; }
    // A stop cannot be taken back, so a new source takes the place of the old one before that is
    // stopped. Requests made so far are cancelled, later ones are not.
    void Operation11() override { std::exchange(mPending, {}).request_stop(); }

    void SetRenderFrameClient(const InterfaceRef<IRenderFrameClient>& inClient) override
    {
        mClient = ZUL::Require<ZUL::IWeakReferenceCapable>(inClient)->GetWeakReference();
    }

    InterfaceRef<SV::IVideoFrame> RenderFrame(TickTime inTime, FrameRate inRate,
                                              const InterfaceRef<CV::IVideoTrackGroup>& inTracks,
                                              std::span<const SV::PixelFormat> inPixelFormats,
                                              bool inSynchronous, RequestContext inContext) override
    {
        // Without a pixel format in common there is no plan. A synchronous call then returns null,
        // and a queued request ends as dropped unless it is cancelled first.
        const bool takesOurPixels = std::ranges::count(inPixelFormats, SV::kPixelFormat_BGRA_4444_8u) > 0;
        FrameJob job{takesOurPixels ? Plan(inTracks) : std::nullopt, Format(inRate), inTime};
        // This path has no stop token, so Operation11 does not reach it, and it uses neither the
        // client nor the context.
        if (inSynchronous)
            return job.Render();

        const auto request = ZUL::MakeComponent<FrameRequest>(std::move(job), mClient, std::move(inContext),
                                                              mPending.get_token());
        // A request that the queue refuses is answered without a frame, so that the client still
        // hears of it.
        if (!mQueue.QueueRequest(request))
            request->PostAnswer(nullptr);
        return nullptr;
    }

private:
    std::optional<Codec::RenderPlan> Plan(const InterfaceRef<CV::IVideoTrackGroup>& inTracks) const
    {
        std::optional<Codec::RenderPlan> plan = Flatten(inTracks, /*inAudio=*/nullptr);
        if (plan && plan->video && !mRenderEffects)
            RemoveEffects(*plan->video);
        return plan;
    }

    Codec::VideoFormat Format(FrameRate inRate) const
    {
        Codec::VideoFormat format{mFrame, inRate};
        // While field rendering is off, as it is at first, the field type that was set is kept in
        // mFrame but not used.
        if (!mRenderFields)
            format.frame.fieldType = FieldType::kProgressive;
        if (!mHighQuality)
            format.scaleMethod = Codec::ScaleMethod::kBilinear;
        return format;
    }

    Codec::FrameFormat mFrame;
    bool mRenderFields = false;
    bool mRenderEffects = false;
    bool mHighQuality = false;
    ZUL::WeakReference mClient;
    std::stop_source mPending;
    // As the last member it is destroyed first, while the other members still exist.
    ZUL::ThreadedWorkQueue mQueue;
};

} // namespace

void RegisterFrameRenderer()
{
    ZUL::ClassFactory::RegisterComponent<FrameRenderer>(kFrameRendererClassID, "FrameRenderer");
}

} // namespace RQ
