#pragma once

#include "Blocks.h"

/// The boxes that MP4 and QuickTime files are made of.
namespace VantrelXMP {

inline constexpr std::string_view kMovieHeaderBox = "moov";
inline constexpr std::string_view kFillerBox = "free";

/// The boxes of the whole file, and those inside one box. Zeros may follow the last of the latter, since
/// QuickTime ends some lists that way.
BlockRow ReadBoxes(const MediaFile& inFile);
BlockRow ReadBoxes(const MediaFile& inFile, const Block& inParent);

/// Raises XMP_Error when the file has none.
Block MovieHeaderOf(const BlockRow& inFileBoxes);

bool IsFillerBox(const Block& inBox);

/// The header of a box that is inSize long in all.
std::string BoxHeader(std::string_view inType, std::uint64_t inSize);
std::string MakeBox(std::string_view inType, std::string_view inContent);

/// Holds 0 in a last box that runs to the end of the file, however long that is.
NumberField SizeFieldOf(const Block& inBox);

void SetBoxType(MediaFile& ioFile, FileOffset inBox, std::string_view inType);

} // namespace VantrelXMP
