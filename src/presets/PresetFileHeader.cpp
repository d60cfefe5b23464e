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

bool IsBlank(char16_t inCharacter)
{
    return inCharacter == u' ' || inCharacter == u'\t' || inCharacter == u'\r' || inCharacter == u'\n';
}

std::size_t SkipBlanks(std::u16string_view inTag, std::size_t inPosition)
{
    while (inPosition < inTag.size() && IsBlank(inTag[inPosition]))
        ++inPosition;
    return inPosition;
}

/// Where the value of the attribute inName opens: its quote. An attribute begins after a blank or after the
/// value before it, never inside a value or a longer name, and its name is followed by "=". One pass.
std::size_t FindAttributeValue(std::u16string_view inName, std::u16string_view inTag)
{
    bool isInValue = false;
    bool mayBeginHere = false;
    for (std::size_t position = 0; position < inTag.size(); ++position) {
        const char16_t character = inTag[position];
        if (mayBeginHere && inTag.substr(position).starts_with(inName)) {
            const std::size_t equals = SkipBlanks(inTag, position + inName.size());
            if (equals < inTag.size() && inTag[equals] == u'=')
                return SkipBlanks(inTag, equals + 1);
        }
        if (character == u'"')
            isInValue = !isInValue;
        mayBeginHere = !isInValue && (IsBlank(character) || character == u'"');
    }
    return kNotFound;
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
    const std::size_t opening = FindAttributeValue(inName, inTag);
    if (opening >= inTag.size() || inTag[opening] != u'"')
        return {};
    const std::u16string_view rest = inTag.substr(opening + 1);
    const std::size_t closing = rest.find(u'"');
    return closing == kNotFound ? std::u16string() : std::u16string(rest.substr(0, closing));
}

} // namespace Ortiva
