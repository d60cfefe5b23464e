#pragma once

#include <ortiva/CuePoint.h>

#include <host/media/ExporterModule.h>
#include <host/project/Sequence.h>
#include <host/xmp/Error.h>

/// Markers in XMP packets. A cue point is a marker that has "FLVCuePoint" among its types.
///
/// A packet that does not parse raises VantrelXMP::XMP_Error, and nothing changes.
namespace Ortiva {

/// Whether that module carries cue points into an output of that name.
/// Raises ZUL::NullInterfaceException for an empty handle.
ORTIVA_API bool IsValidCuePointTransferSetting(std::u16string_view inOutputPath,
                                               const InterfaceRef<RQ::IExporterModule>& inModule);

/// Makes these the cue points of the packet's first track that is no transcript, adding a track if need be.
/// A marker at a cue point's time becomes that cue point and keeps its other roles. Of two cue points with
/// one time the later stands.
ORTIVA_API void SetCuePoints(const CuePointList& inCuePoints, BinaryData& ioPacket);

/// Those of all tracks and of the pantry, by time and without ids.
ORTIVA_API CuePointList GetCuePoints(const BinaryData& inPacket);

/// Adds the source's cue points to the destination's, which win where times are equal. Always true.
ORTIVA_API bool TransferCuePoints(const BinaryData& inSource, BinaryData& ioDestination);

/// Puts the packet's markers on the sequence, each as an undo step of its own, except where the sequence has
/// a marker already. Transcripts are left out. The window neither moves nor drops a marker.
ORTIVA_API void SetMarkersFromXMP(const BinaryData& inPacket, TickTime inWindowStart, TickTime inWindowEnd,
                                  const InterfaceRef<CV::ISequence>& inSequence, bool inDropPantry);

} // namespace Ortiva
