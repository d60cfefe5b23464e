#pragma once

#include "libav/Libav.h"

#include <string_view>

namespace Codec {

enum class FileKind
{
    kIndexed,   ///< its header says all about its streams and their timing
    kStreamed,  ///< some packets must be read to learn that
    kAnimation, ///< as kStreamed, but a still when it has a single picture
    kStill,
};

struct KnownFileType
{
    std::string_view demuxer; ///< the first of libav's names for it
    FileKind kind;
    std::u16string_view description;
    std::u16string_view extensions; ///< separated by blanks
};

/// Null for every other format that libav knows, among them all the playlists and scripts.
const KnownFileType* FindFileType(const AVInputFormat& inFormat);

/// One demuxer opens every kind of still that libav knows, also drawings that pull in other files.
bool IsKnownStill(const AVFormatContext& inStill);

} // namespace Codec
