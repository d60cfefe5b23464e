/*
 * Passes the exporter's reports on to the encoder's listeners, and lets a client pause or abort
 * the job. Messages arrive in ReceiveMessage, which picks a handler by their type. Descriptions
 * and operation progress are broadcast on mStation, where AddListener registers. The exporter's
 * own progress goes to the progress callback instead when one is set.
 */
#include "Encoder.h"

#include "Trace.h"

#include <ortiva/Results.h>

#include <algorithm>
#include <cmath>

namespace Ortiva {

void Encoder::AddListener(ZUL::Listener* inListener)
{
    ZUL::StationUtils::AddListener(mStation, inListener);
}

void Encoder::RemoveListener(ZUL::Listener* inListener)
{
    ZUL::StationUtils::RemoveListener(mStation, inListener);
}

/// Shared rather than copied for each call, so that a callback with state of its own keeps it.
void Encoder::SetProgressCallback(std::function<void(float)> inCallback)
{
    // An empty function is stored as null, because OnExporterProgress tests just the pointer
    // before it calls.
    mProgressCallback.Set(inCallback ? std::make_shared<decltype(inCallback)>(std::move(inCallback))
                                     : nullptr);
}

void Encoder::SetSecondaryCallback(std::function<void()> inCallback)
{
    mSecondaryCallback = std::move(inCallback);
}

Result Encoder::TogglePause()
{
    const bool wasPaused = mExporter->IsPaused();
    mExporter->SetPaused(!wasPaused);

    // Asked again rather than assumed, so that mJobState follows the exporter even if it did not
    // switch.
    const bool paused = mExporter->IsPaused();
    mJobState = paused ? JobState::kPaused : JobState::kRunning;
    Trace(paused ? "Quarzel Exporter paused." : "Quarzel Exporter resumed.");
    return kResultOK;
}

Result Encoder::AbortEncode()
{
    // This does not clear mJobInFlight itself, and StartEncode refuses a new job while that is
    // set.
    mExporter->AbortExport();
    mJobState = JobState::kAborted;
    Trace("Quarzel Exporter Aborted.");
    return kResultOK;
}

void Encoder::ReceiveMessage(const ZUL::Message& inMessage)
{
    // Empty while the destructor waits for this call to return. Otherwise it lets a listener release us.
    auto self = GetSelfRef();
    if (!self)
        return;

    // Completion takes the reference along. In the other branches it is held here until the
    // handler returns.
    if (inMessage.As<ZUL::OperationCompleteMessage>())
        OnExporterComplete(std::move(self));
    else if (const auto* const update = inMessage.As<ZUL::UpdateOperationProgressMessage>())
        OnExporterProgress(update->progress);
    else if (const auto* const step = inMessage.As<ZUL::UpdateOperationDescriptionMessage>())
        RelayDescription(step->description);
    else if (const auto* const postEncode = inMessage.As<Kelloway::OperationProgressMessage>())
        RelayOperationProgress(*postEncode);
}

/// Only the callback is promised a value from 0 to 1; listeners get what the exporter sent.
void Encoder::OnExporterProgress(float inProgress)
{
    // NaN fails both comparisons, so it leaves no trace message.
    if (inProgress < 0.0F || inProgress > 1.0F)
        Trace("The exporter plugin is incorrectly sending progress.");

    // A report of 1.2 reaches the callback as 1.0. NaN needs a case of its own, because clamp
    // would pass it through.
    if (const auto callback = mProgressCallback.Get())
        (*callback)(std::isnan(inProgress) ? 0.0F : std::clamp(inProgress, 0.0F, 1.0F));
    else
        ZUL::StationUtils::BroadcastMessage(mStation, ZUL::UpdateOperationProgressMessage(inProgress));
}

void Encoder::RelayDescription(const std::u16string& inDescription)
{
    ZUL::StationUtils::BroadcastMessage(mStation, ZUL::UpdateOperationDescriptionMessage(inDescription));
}

void Encoder::RelayOperationProgress(const Kelloway::OperationProgressMessage& inMessage)
{
    ZUL::StationUtils::BroadcastMessage(
        mStation, OperationProgressMessage(inMessage.description, inMessage.progress, inMessage.failed));
}

} // namespace Ortiva
