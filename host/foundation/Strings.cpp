/*
 * Converts text between UTF-8 and UTF-16, maps its case and writes numbers as text. Bytes that are
 * not UTF-8 survive the way to UTF-16 and back: UTF8to16 turns each one into a lone low surrogate,
 * from which UTF16to8 restores the byte. Both move runs of ASCII in one go and decode character by
 * character only where such a run ends.
 */
#include <host/foundation/Strings.h>

#include "Unicode.h"

#include <algorithm>
#include <bit>
#include <clocale>
#include <cwctype>
#include <limits>

namespace tzacore::utility {
namespace {

constexpr char32_t kFirstHighSurrogate = 0xD800;
constexpr char32_t kFirstLowSurrogate = 0xDC00;
constexpr char32_t kLastSurrogate = 0xDFFF;
constexpr char32_t kFirstSupplementary = 0x10000;
constexpr char32_t kLastCharacter = 0x10FFFF;

/// By the length of a UTF-8 sequence, the lowest character that needs it.
constexpr char32_t kLowestOfLength[] = {0, 0, 0x80, 0x800, kFirstSupplementary};

constexpr bool IsSurrogate(char32_t inCode)
{
    return inCode >= kFirstHighSurrogate && inCode <= kLastSurrogate;
}

constexpr bool IsEscapedByte(char32_t inCode)
{
    // The byte 0xE9 is escaped as 0xDCE9. Bytes below 0x80 need no escape, as they are characters
    // by themselves.
    return inCode >= kFirstLowSurrogate + 0x80 && inCode <= kFirstLowSurrogate + 0xFF;
}

// Expects two to four bytes, as many as the lead byte announces.
std::optional<char32_t> DecodeSequence(std::string_view inBytes)
{
    // The shift leaves the payload bits of the lead byte. For E2 82 AC the mask is 0x0F, which
    // gives 2, and the next two bytes make that 0x82 and then 0x20AC.
    char32_t character = static_cast<unsigned char>(inBytes[0]) & (0x7F >> inBytes.size());
    for (const char byte : inBytes.substr(1)) {
        if ((byte & 0xC0) != 0x80)
            return std::nullopt;
        character = character << 6 | (byte & 0x3F);
    }
    // Overlong forms such as C0 80 are refused, and so are encoded surrogates. If ED B2 80 were
    // accepted as 0xDC80, it would pass for an escaped byte and come back as the single byte 0x80.
    if (character < kLowestOfLength[inBytes.size()] || character > kLastCharacter || IsSurrogate(character))
        return std::nullopt;
    return character;
}

/// Moves the leading run of ASCII, which is most of nearly every text, unit for unit.
template <class From, class To>
void MoveASCII(std::basic_string_view<From>& ioText, std::basic_string<To>& ioConverted)
{
    const auto end = std::find_if(ioText.begin(), ioText.end(), [](From inUnit) {
        // Where char is signed, a byte from 0x80 up is negative and converts to a huge value, so
        // it ends the run as well.
        return static_cast<char32_t>(inUnit) >= kLowestOfLength[2];
    });
    ioConverted.append(ioText.begin(), end);
    ioText.remove_prefix(static_cast<std::size_t>(end - ioText.begin()));
}

/// Takes a surrogate pair as its character, and any other code unit as it is.
char32_t TakeCharacter(std::u16string_view& ioText)
{
    const char32_t first = ioText[0];
    const bool isPair = IsSurrogate(first) && first < kFirstLowSurrogate && ioText.size() > 1 &&
                        IsSurrogate(ioText[1]) && ioText[1] >= kFirstLowSurrogate;
    // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200, which is 0x1F600.
    const char32_t character = isPair ? kFirstSupplementary + ((first - kFirstHighSurrogate) << 10) +
                                            (ioText[1] - kFirstLowSurrogate)
                                      : first;
    ioText.remove_prefix(isPair ? 2 : 1);
    return character;
}

void AppendCharacter(std::u16string& ioText, char32_t inCharacter)
{
    // Lone surrogates pass through here unchanged, which UTF8to16 needs for its escaped bytes.
    if (inCharacter < kFirstSupplementary) {
        ioText += static_cast<char16_t>(inCharacter);
        return;
    }
    const char32_t offset = inCharacter - kFirstSupplementary;
    ioText += static_cast<char16_t>(kFirstHighSurrogate + (offset >> 10));
    ioText += static_cast<char16_t>(kFirstLowSurrogate + (offset & 0x3FF));
}

locale_t UnicodeLocale()
{
    // Made once and kept for good. Having its own locale makes the mapping independent of the one
    // the process has set.
    static const locale_t locale = [] {
        const locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
        return unicode ? unicode : newlocale(LC_CTYPE_MASK, "C", nullptr);
    }();
    return locale;
}

// Maps one character to one character, so a letter whose capital form is two letters does not
// grow. Surrogate pairs are joined first, so that letters beyond 0xFFFF are mapped too.
std::u16string MapLetters(std::u16string_view inText, wint_t (*inMap)(wint_t, locale_t))
{
    std::u16string mapped;
    while (!inText.empty())
        AppendCharacter(mapped, inMap(TakeCharacter(inText), UnicodeLocale()));
    return mapped;
}

} // namespace

std::optional<char32_t> TakeCharacter(std::string_view& ioText)
{
    const auto lead = static_cast<unsigned char>(ioText[0]);
    // The leading one bits give the length: 0xE2 has three. None means ASCII, and a single one
    // marks a continuation byte, which cannot start a character.
    const auto length = static_cast<std::size_t>(std::countl_one(lead));
    std::optional<char32_t> character;
    if (length == 0)
        character = lead;
    else if (length >= 2 && length <= 4 && length <= ioText.size())
        character = DecodeSequence(ioText.substr(0, length));
    // After a failure only one byte goes, so that what follows a broken lead byte is still read:
    // E2 41 yields one failure and then the letter A.
    ioText.remove_prefix(character && length > 0 ? length : 1);
    return character;
}

void AppendCharacter(std::string& ioText, char32_t inCharacter)
{
    int length = 4;
    while (inCharacter < kLowestOfLength[length])
        --length;
    // Only the low byte survives the cast below. For 0x20AC the length is 3, 0xFF00 >> 3 ends in
    // 0xE0, and the top bits add 2, which makes 0xE2. The loop then appends 0x82 and 0xAC.
    const char32_t leadBits = length == 1 ? 0 : 0xFF00 >> length;
    ioText += static_cast<char>(leadBits | inCharacter >> 6 * (length - 1));
    for (int shift = 6 * (length - 2); shift >= 0; shift -= 6)
        ioText += static_cast<char>(0x80 | (inCharacter >> shift & 0x3F));
}

std::u16string UTF8to16(std::string_view inText)
{
    std::u16string text;
    // UTF-16 never takes more units than UTF-8 takes bytes, so this is enough.
    text.reserve(inText.size());
    while (!inText.empty()) {
        MoveASCII(inText, text);
        if (inText.empty())
            break;
        // Worked out first, because TakeCharacter removes the byte from the text.
        const char32_t escaped = kFirstLowSurrogate + static_cast<unsigned char>(inText[0]);
        AppendCharacter(text, TakeCharacter(inText).value_or(escaped));
    }
    return text;
}

std::string UTF16to8(std::u16string_view inText)
{
    std::string text;
    text.reserve(inText.size());
    while (!inText.empty()) {
        MoveASCII(inText, text);
        if (inText.empty())
            break;
        const char32_t character = TakeCharacter(inText);
        // An escaped byte is written as it was. Any other lone surrogate has no form in UTF-8 and
        // is replaced.
        if (character < kLowestOfLength[2] || IsEscapedByte(character))
            text += static_cast<char>(character & 0xFF);
        else
            AppendCharacter(text, IsSurrogate(character) ? kReplacementCharacter : character);
    }
    return text;
}

std::u16string ToUpperCase(std::u16string_view inText)
{
    return MapLetters(inText, towupper_l);
}

std::u16string FoldCase(std::u16string_view inText)
{
    // Going through upper case unites letters that share a capital, such as the two small forms of
    // the Greek sigma.
    return MapLetters(ToUpperCase(inText), towlower_l);
}

std::u16string ReplaceAllStringInString(std::u16string_view inText, std::u16string_view inOld,
                                        std::u16string_view inNew)
{
    std::u16string replaced;
    // An empty inOld would be found at 0 forever. Inserted text is not searched again, so
    // replacing "a" with "aa" in "aba" gives "aabaa".
    for (std::size_t at; !inOld.empty() && (at = inText.find(inOld)) != std::u16string_view::npos;) {
        replaced.append(inText.substr(0, at)).append(inNew);
        inText.remove_prefix(at + inOld.size());
    }
    return replaced.append(inText);
}

std::u16string NumberToString(std::int64_t inValue)
{
    return UTF8to16(std::to_string(inValue));
}

std::u16string NumberToString(double inValue, int inMinDecimals, int inMaxDecimals)
{
    // Room for the 309 digits of the largest double, a sign and the point.
    constexpr int kLongestWholePart = std::numeric_limits<double>::max_exponent10 + 3;
    std::string text(static_cast<std::size_t>(kLongestWholePart + inMaxDecimals), '\0');
    const auto written = std::to_chars(text.data(), text.data() + text.size(), inValue,
                                       std::chars_format::fixed, inMaxDecimals);
    text.resize(static_cast<std::size_t>(written.ptr - text.data()));

    // With 0 to 2 decimals, 2.50 becomes "2.5", and 3.00 becomes "3." and then loses its point.
    // Counting the decimals protects the zeros of a whole number such as 100.
    for (int decimals = inMaxDecimals; decimals > inMinDecimals && text.ends_with('0'); --decimals)
        text.pop_back();
    if (text.ends_with('.'))
        text.pop_back();
    return UTF8to16(text);
}

std::u16string NumberToHexString(std::uint32_t inValue)
{
    // Eight digits hold any 32-bit value, and no terminator is needed because the end is passed
    // along.
    char digits[8];
    return ToUpperCase(UTF8to16({digits, std::to_chars(digits, std::end(digits), inValue, 16).ptr}));
}

} // namespace tzacore::utility
