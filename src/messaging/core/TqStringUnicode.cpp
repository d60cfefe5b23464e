#include "core/TqString.h"

#include <bit>

namespace TqObjects {
namespace {

constexpr std::size_t kLongestTerminatedText = 65'536;

constexpr char32_t kReplacementCharacter = 0xFFFD;
constexpr char32_t kFirstPaired = 0x10000;
constexpr char32_t kLastCodePoint = 0x10FFFF;
constexpr char32_t kHighSurrogates = 0xD800;
constexpr char32_t kLowSurrogates = 0xDC00;
constexpr int kSurrogateBits = 10;
constexpr char32_t kSurrogateMask = (1 << kSurrogateBits) - 1;

constexpr int kContinuationBits = 6;
constexpr char32_t kContinuationMask = (1 << kContinuationBits) - 1;
constexpr char32_t kContinuationMark = 0x80;

/// By the length of a sequence: what the marks in its bytes add up to.
constexpr char32_t kSequenceOffsets[] = {0, 0, 0x3080, 0xE2080, 0x3C82080, 0xFA082080, 0x82082080};
constexpr int kLongestSequence = 6;

bool isSurrogate(char32_t inUnit, char32_t inKind)
{
    return (inUnit & ~kSurrogateMask) == inKind;
}

char32_t takeCodePoint(std::u16string_view& ioText)
{
    const char32_t first = ioText.front();
    ioText.remove_prefix(1);
    if (!isSurrogate(first, kHighSurrogates) || ioText.empty() || !isSurrogate(ioText[0], kLowSurrogates))
        return first;
    const char32_t second = ioText.front();
    ioText.remove_prefix(1);
    return kFirstPaired + ((first - kHighSurrogates) << kSurrogateBits) + (second - kLowSurrogates);
}

/// Continuation bytes are taken as they stand. A sequence that the end cuts short is one bad character.
char32_t takeCodePoint(std::string_view& ioText)
{
    const int leadingOnes = std::countl_one(static_cast<unsigned char>(ioText.front()));
    const std::size_t length = std::max(1, std::min(leadingOnes, kLongestSequence));
    const std::string_view sequence = ioText.substr(0, length);
    ioText.remove_prefix(sequence.size());
    if (leadingOnes == 1 || sequence.size() < length)
        return kReplacementCharacter;

    char32_t value = 0;
    for (const unsigned char byte : sequence)
        value = (value << kContinuationBits) + byte;
    value -= kSequenceOffsets[length];
    return value <= kLastCodePoint ? value : kReplacementCharacter;
}

void appendAsUTF8(std::string& ioText, char32_t inValue)
{
    constexpr char32_t kLeadMarks[] = {0x00, 0xC0, 0xE0, 0xF0};
    int continuations = inValue < 0x80 ? 0 : inValue < 0x800 ? 1 : inValue < kFirstPaired ? 2 : 3;
    ioText += static_cast<char>(kLeadMarks[continuations] | inValue >> (continuations * kContinuationBits));
    while (continuations-- > 0) {
        const char32_t bits = (inValue >> (continuations * kContinuationBits)) & kContinuationMask;
        ioText += static_cast<char>(kContinuationMark | bits);
    }
}

std::u16string asUTF16(char32_t inValue)
{
    if (inValue < kFirstPaired)
        return {static_cast<char16_t>(inValue)};
    return {static_cast<char16_t>(kHighSurrogates + ((inValue - kFirstPaired) >> kSurrogateBits)),
            static_cast<char16_t>(kLowSurrogates + (inValue & kSurrogateMask))};
}

} // namespace

TqString::TqString(const char16_t* inText, int inLength)
{
    if (!inText)
        return;
    std::u16string_view rest = inLength < 0 ? std::u16string_view(inText).substr(0, kLongestTerminatedText)
                                            : std::u16string_view(inText, inLength);
    while (!rest.empty())
        appendAsUTF8(mText, takeCodePoint(rest));
}

int TqString::toUTF16(char16_t* outUnits, int inCount) const
{
    std::string_view rest = c_str();
    int written = 0;
    while (true) {
        const char32_t value = rest.empty() ? 0 : takeCodePoint(rest);
        const std::u16string units = asUTF16(value);
        if (written + std::ssize(units) > inCount)
            return written;
        written += static_cast<int>(units.copy(outUnits + written, units.size()));
        if (value == 0)
            return written;
    }
}

} // namespace TqObjects
