#pragma once

#include <host/codec/Probe.h>
#include <host/foundation/BinaryData.h>

#include <string_view>

/// A source can have its timecode in two places: in its container, and in its XMP.
namespace Zorrin {

/// A source's XMP as the importer hands it out, and what it tells of the timecode. Both come of one reading
/// of the file's packet: the drop-frame question is asked of every clip, and a packet may be large.
struct SourceMetadata
{
    /// With the container's timecode as its start timecode unless it has one already. Otherwise the file's
    /// own text where that is in UTF-8 and no longer than the tree's.
    SV::BinaryData xmp;
    bool dropFrame = false; ///< by the container's timecode, and by that of the XMP where there is none
};

/// Reads the file's XMP, logging it as left out when it cannot be read.
SourceMetadata ReadSourceMetadata(std::u16string_view inPath, const Codec::SourceInfo& inContent);

} // namespace Zorrin
