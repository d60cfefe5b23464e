#pragma once

#include <ortiva/Types.h>

#include <functional>

namespace SV {
class IVideoFrame;
}

namespace Ortiva {

/// Receives the time that was asked for and its picture in BGRA; an empty handle when there is none.
using FrameCallback = std::function<void(TickTime, InterfaceRef<SV::IVideoFrame>)>;

/// Shows an encoder's source, or its output as it will be encoded. For the UI thread.
/// It may outlive its encoder, and then goes on showing the sequence that it had last.
class IEncoderPreview : public ZUL::ZULUnknown
{
public:
    static constexpr Guid kIID{"1D4DFD29-28F5-46D7-9B28-5188119423B5"};

    virtual ParamRect GetFrameRect() const = 0;
    virtual FrameRate GetFrameRate() const = 0;
    virtual PixelAspectRatio GetPixelAspectRatio() const = 0;
    virtual TickTime GetDuration() const = 0;

    /// A synchronous request cancels those that are pending, and calls back before it returns.
    /// Any other calls back when the UI thread next pumps after the frame is ready, even if the preview has
    /// been released by then; one that was cancelled or overtaken never calls back.
    virtual void RequestPreviewFrame(const TickTime& inTime, FrameCallback inCallback,
                                     bool inSynchronous) = 0;

    /// A copy of the frame that a running export has got to, as large as fits into inTarget in its displayed
    /// shape. Empty when there is no such frame, or no room for one.
    virtual void GetCurrentFrame(InterfaceRef<SV::IVideoFrame>& outFrame, const ParamRect& inTarget,
                                 const PixelAspectRatio& inTargetPixelAspectRatio) const = 0;
};

} // namespace Ortiva
