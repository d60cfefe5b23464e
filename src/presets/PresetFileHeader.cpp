#include "PresetFileHeader.h"

#include <host/foundation/FileReader.h>

#include <optional>

namespace Ortiva {
namespace {

constexpr std::size_t kChunkBytes = 2048;
constexpr std::size_t kNotFound = std::u16string_view::npos;

char16_t LittleEndianUnit(const char* inBytes)
{
    return static_cast<char16_t>(static_cast<unsigned char>(inBytes[0]) |
                                 static_cast<unsigned char>(inBytes[1]) << 8);
}

/// Adds a character to the tag under way. True when it completes the header tag; any other tag is dropped.
bool CompletesHeaderTag(std::u16string& ioTag, char16_t inCharacter)
{
    if (ioTag.empty() && inCharacter != u'<')
        return false;
    ioTag += inCharacter;
    if (inCharacter != u'>')
        return false;
    if (ioTag.find(u"Header") == kNotFound)
        ioTag.clear();
    return !ioTag.empty();
}

std::optional<std::u16string> FindHeaderTag(std::u16string_view inPath)
{
    ZUL::FileReader file(inPath);
    std::u16string tag;
    char chunk[kChunkBytes];
    while (const std::size_t size = file.Read(chunk).value_or(0)) {
        // Only the last chunk can be odd, and its last byte is no character.
        for (std::size_t i = 0; i + 1 < size; i += sizeof(char16_t)) {
            if (CompletesHeaderTag(tag, LittleEndianUnit(chunk + i)))
                return tag;
        }
    }
    return std::nullopt;
}

bool IsLetter(char16_t inCharacter)
{
    return (inCharacter >= u'A' && inCharacter <= u'Z') || (inCharacter >= u'a' && inCharacter <= u'z');
}

std::size_t FindAttributeName(std::u16string_view inName, std::u16string_view inTag)
{
    std::size_t position = inTag.find(inName);
    while (position != kNotFound && position > 0 && IsLetter(inTag[position - 1]))
        position = inTag.find(inName, position + 1);
    return position;
}

} // namespace

bool ReadPresetFileHeader(PresetFileHeader& outHeader, std::u16string_view inPath)
{
    const std::optional<std::u16string> tag = FindHeaderTag(inPath);
    if (!tag)
        return false;
    outHeader = {.writerFormatName = ExtractHeaderAttribute(u"WriterFormatName", *tag),
                 .presetName = ExtractHeaderAttribute(u"Name", *tag),
                 .headerComments = ExtractHeaderAttribute(u"Header Comments", *tag)};
    return true;
}

std::u16string ExtractHeaderAttribute(std::u16string_view inName, std::u16string_view inTag)
{
    const std::size_t name = FindAttributeName(inName, inTag);
    if (name == kNotFound)
        return {};
    const std::size_t afterEquals = name + inName.size() + 1;
    const std::size_t opening = inTag.find(u'"', afterEquals);
    if (opening == kNotFound)
        return {};
    const std::u16string_view rest = inTag.substr(opening + 1);
    const std::size_t closing = rest.find(u'"');
    return closing == kNotFound ? std::u16string() : std::u16string(rest.substr(0, closing));
}

} // namespace Ortiva
