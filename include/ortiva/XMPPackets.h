#pragma once

#include <ortiva/Types.h>

#include <host/xmp/Error.h>

#include <string_view>

/// Operations on XMP packets. A packet is RDF/XML text; an empty one means no metadata.
///
/// All are safe on any thread. Unless one says otherwise, it raises VantrelXMP::XMP_Error for a packet that
/// does not parse, and then changes nothing.
namespace Ortiva {

/// A packet without properties for a file that has no XMP or does not open; an empty one for an empty path
/// and for damaged XMP, which is logged. Raises nothing.
ORTIVA_API void ReadXMPData(std::u16string_view inPath, BinaryData& outPacket);

/// Records the whole source document as an ingredient of the destination, with its metadata in the pantry.
ORTIVA_API void InjectSrcXMP(const BinaryData& inSource, BinaryData& ioDestination);

/// The second packet, with those properties of the first that it lacks.
ORTIVA_API void MergeXMPData(const BinaryData& inFirst, const BinaryData& inSecond, BinaryData& outPacket);

/// Gives the destination the source's ingredients and pantry in place of its own, and trims that pantry to
/// what plays in [inStart, inEnd]. Raises nothing: after a failure the destination is as it was.
ORTIVA_API void TrimXMP(BinaryData& ioDestination, const BinaryData& inSource, TickTime inStart,
                        TickTime inEnd);

/// A display that is unknown, or is one for audio, counts as 29.97 drop frame.
ORTIVA_API void SetStartTimeCode(BinaryData& ioPacket, TickTime inStart, TimeDisplay inDisplay);

/// Takes the first there is of the broadcast-wave time reference, the alternative timecode and the start
/// timecode. outFound tells whether there was one; outStart is zero otherwise.
/// The answer is no verdict: it is false for an empty packet and for the alternative timecode, else true.
ORTIVA_API bool GetStartTimeCode(const BinaryData& inPacket, TickTime& outStart, bool& outFound);

} // namespace Ortiva
