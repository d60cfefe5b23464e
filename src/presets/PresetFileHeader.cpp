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

bool IsBlank(char16_t inCharacter)
{
    return inCharacter == u' ' || inCharacter == u'\t' || inCharacter == u'\r' || inCharacter == u'\n';
}

/// Follows a tag's text to tell the quoted values of its attributes from the rest. A quote opens a value
/// only after "=", so that an apostrophe in other text, such as a comment, does not.
class ValueTracker
{
public:
    /// True when inCharacter, the next of the tag, belongs to a value, its quotes included.
    bool Step(char16_t inCharacter)
    {
        if (mQuote != 0) {
            if (inCharacter == mQuote)
                mQuote = 0;
            return true;
        }
        if ((inCharacter == u'"' || inCharacter == u'\'') && mIsAfterEquals) {
            mQuote = inCharacter;
            mIsAfterEquals = false;
            return true;
        }
        if (!IsBlank(inCharacter))
            mIsAfterEquals = inCharacter == u'=';
        return false;
    }

    bool IsInValue() const { return mQuote != 0; }

private:
    char16_t mQuote = 0;
    bool mIsAfterEquals = false;
};

/// The tag under way, which ends at the first ">" outside a value.
class TagScanner
{
public:
    /// True when inCharacter completes a tag that contains "Header"; any other tag is dropped.
    bool CompletesHeaderTag(char16_t inCharacter)
    {
        if (mTag.empty() && inCharacter != u'<')
            return false;
        mTag += inCharacter;
        if (mValues.Step(inCharacter) || inCharacter != u'>')
            return false;
        if (mTag.find(u"Header") != kNotFound)
            return true;
        mTag.clear();
        mValues = {};
        return false;
    }

    const std::u16string& GetTag() const { return mTag; }

private:
    std::u16string mTag;
    ValueTracker mValues;
};

std::optional<std::u16string> FindHeaderTag(std::u16string_view inPath)
{
    ZUL::FileReader file(inPath);
    TagScanner scanner;
    char chunk[kChunkBytes];
    while (const std::size_t size = file.Read(chunk).value_or(0)) {
        // Only the last chunk can be odd, and its last byte is no character.
        for (std::size_t i = 0; i + 1 < size; i += sizeof(char16_t)) {
            if (scanner.CompletesHeaderTag(LittleEndianUnit(chunk + i)))
                return scanner.GetTag();
        }
    }
    return std::nullopt;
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
    ValueTracker values;
    bool mayBeginHere = false;
    for (std::size_t position = 0; position < inTag.size(); ++position) {
        const char16_t character = inTag[position];
        if (mayBeginHere && inTag.substr(position).starts_with(inName)) {
            const std::size_t equals = SkipBlanks(inTag, position + inName.size());
            if (equals < inTag.size() && inTag[equals] == u'=')
                return SkipBlanks(inTag, equals + 1);
        }
        const bool isInValue = values.Step(character);
        mayBeginHere = isInValue ? !values.IsInValue() : IsBlank(character);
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
