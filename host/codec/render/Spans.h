#pragma once

#include "Failure.h"
#include "read/Track.h"

#include <host/codec/RenderPlan.h>

namespace Codec {

/// How long inDuration at one rate lasts when the same frames or samples play at another.
inline TickTime AtRate(TickTime inDuration, FrameRate inFrom, FrameRate inTo)
{
    return TickTime::TicksToTime(
        av_rescale(inDuration.GetTicks(), inTo.GetTicksPerFrame(), inFrom.GetTicksPerFrame()));
}

/// The rate that an override asks for; one of zero overrides nothing.
inline FrameRate Overridden(FrameRate inRate, const std::optional<FrameRate>& inOverride)
{
    return inOverride && !inOverride->IsZero() ? *inOverride : inRate;
}

/// Ends an open span with its source. Raises SourceFailure for a span that counts on much more than the
/// source has, since the source must then have lost its end after the plan was made.
inline Span FitToSource(Span inSpan, TickTime inDuration, FrameRate inRate)
{
    const TickTime sourceEnd = inSpan.start + inDuration - inSpan.sourceStart;
    if (inSpan.end == tzamediatypes::kTime_Max)
        inSpan.end = sourceEnd;
    if (inSpan.end > sourceEnd + TickTime::FrameToTime(1, inRate) + kEndTolerance)
        throw SourceFailure{RQ::kImporterBadFile};
    return inSpan;
}

} // namespace Codec
