#pragma once

#include <string>
#include <string_view>

namespace Ortiva {

/// What a native preset file, one that an exporter wrote itself, says about itself.
struct PresetFileHeader
{
    std::u16string writerFormatName;
    std::u16string presetName;
    std::u16string headerComments;

    bool operator==(const PresetFileHeader&) const = default;
};

/// Scans a UTF-16LE file, as plain text, up to the first tag that contains "Header". A tag ends at the first
/// ">" outside the quoted values of its attributes.
/// False, with outHeader unchanged, when there is no such tag or the file cannot be read.
bool ReadPresetFileHeader(PresetFileHeader& outHeader, std::u16string_view inPath);

/// The quoted value of the attribute inName, or an empty text when the tag has no such attribute or its value
/// is not in double quotes. A name inside another attribute's name or value, in single or double quotes, does
/// not count.
std::u16string ExtractHeaderAttribute(std::u16string_view inName, std::u16string_view inTag);

} // namespace Ortiva
