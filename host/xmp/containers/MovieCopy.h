#pragma once

#include "Blocks.h"

namespace VantrelXMP {

/// Replaces a movie file by a copy that has a filler box of inSize bytes directly behind its movie header,
/// and whose chunk offsets follow the media that this moves. inFile still reads the former file afterwards.
///
/// Raises XMP_Error, with the file as it was, also for a movie that holds positions of any other kind.
void InsertRoomAfterMovieHeader(const MediaFile& inFile, std::uint64_t inSize);

} // namespace VantrelXMP
