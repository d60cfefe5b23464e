#pragma once

#include <host/codec/Probe.h>
#include <host/foundation/BinaryData.h>

/// A source can have its timecode in two places: in its container, and in its XMP.
namespace Zorrin {

/// inXMP, with the container's timecode as its start timecode unless it has one already.
SV::BinaryData WithStartTimecode(const SV::BinaryData& inXMP, const Codec::SourceInfo& inContent);

/// By the container's timecode, and by that of the XMP where there is none.
bool CountsInDropFrame(const Codec::SourceInfo& inContent, const SV::BinaryData& inXMP);

} // namespace Zorrin
