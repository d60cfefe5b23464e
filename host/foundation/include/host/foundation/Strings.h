#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// Text conversions. None of them depends on the process's locale.
namespace tzacore::utility {

/// A byte that is not UTF-8 becomes a lone surrogate from U+DC80 to U+DCFF, which UTF16to8 turns back into
/// that byte, so that every file name survives the trip.
std::u16string UTF8to16(std::string_view inText);

/// Any other lone surrogate becomes U+FFFD.
std::string UTF16to8(std::u16string_view inText);

/// Appends a character's UTF-8, which is at most U+10FFFF.
void AppendCharacter(std::string& ioText, char32_t inCharacter);

std::u16string ToUpperCase(std::u16string_view inText);

/// The form in which two texts that differ only in letter case are equal. For ASCII, lower case.
std::u16string FoldCase(std::u16string_view inText);

std::u16string ReplaceAllStringInString(std::u16string_view inText, std::u16string_view inOld,
                                        std::u16string_view inNew);

std::u16string NumberToString(std::int64_t inValue);

/// Rounds to inMaxDecimals, then drops trailing zeros down to inMinDecimals.
std::u16string NumberToString(double inValue, int inMinDecimals, int inMaxDecimals);

/// Upper-case digits, without prefix or padding.
std::u16string NumberToHexString(std::uint32_t inValue);

/// Nothing unless the whole text is a decimal number that fits Number.
template <class Number>
std::optional<Number> StringToNumber(std::string_view inText)
{
    Number value{};
    const char* const end = inText.data() + inText.size();
    const auto [stop, error] = std::from_chars(inText.data(), end, value);
    return error == std::errc() && stop == end ? std::optional(value) : std::nullopt;
}

} // namespace tzacore::utility
