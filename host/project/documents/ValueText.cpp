/*
 * Turns a SerializeableValue into a kind name with text, and back. FormatValue takes the name from
 * the variant's index, except that a string XML cannot hold goes out as hexadecimal code units
 * under a kind of its own. ParseValue looks the name up in the same table, kKinds, and lets that
 * row's function read the text.
 */
#include "documents/ValueText.h"

#include <host/foundation/Strings.h>
#include <host/foundation/Xml.h>

#include <algorithm>

namespace CV {
namespace {

using namespace tzacore::utility;
using ParsedValue = std::optional<SerializeableValue>;

/// For a string with characters that XML cannot hold: its UTF-16 code units, in hexadecimal.
constexpr std::string_view kCodeUnitsKind = "utf16";
constexpr std::size_t kDigitsPerCodeUnit = 4;
constexpr int kHexadecimal = 16;

std::string FormatCodeUnits(std::u16string_view inString)
{
    std::string text;
    for (const char16_t unit : inString) {
        const std::string digits = UTF16to8(NumberToHexString(unit));
        // Pads to four digits because the units follow each other without a separator: the unit 1
        // becomes 0001. A 16-bit unit never needs more than four, so the unsigned subtraction
        // cannot wrap.
        text.append(kDigitsPerCodeUnit - digits.size(), '0').append(digits);
    }
    return text;
}

ParsedValue ParseCodeUnits(std::string_view inText)
{
    // With this checked first, the loop can take four characters at a time without running past
    // the end. An empty text passes and gives an empty string.
    if (inText.size() % kDigitsPerCodeUnit != 0)
        return std::nullopt;
    std::u16string string;
    for (; !inText.empty(); inText.remove_prefix(kDigitsPerCodeUnit)) {
        std::uint16_t unit = 0;
        const char* const end = inText.data() + kDigitsPerCodeUnit;
        // Comparing the stop position with the end refuses a group such as 00g1, where the
        // conversion stops early. Four hexadecimal digits cannot overflow 16 bits, so this one
        // test is enough.
        if (std::from_chars(inText.data(), end, unit, kHexadecimal).ptr != end)
            return std::nullopt;
        string += static_cast<char16_t>(unit);
    }
    return string;
}

template <class T>
std::string Format(const T& inValue)
{
    if constexpr (std::is_same_v<T, bool>) {
        return inValue ? "true" : "false";
    } else if constexpr (std::is_same_v<T, std::u16string>) {
        return UTF16to8(inValue);
    } else if constexpr (std::is_same_v<T, Guid>) {
        return inValue.AsUTF8();
    } else {
        // Without a format or precision, to_chars writes the shortest text that reads back as the
        // same double. That takes at most 24 characters, and a 64-bit integer takes at most 20.
        char digits[32];
        return {digits, std::to_chars(std::begin(digits), std::end(digits), inValue).ptr};
    }
}

template <class T>
ParsedValue Parse(std::string_view inText)
{
    if constexpr (std::is_same_v<T, bool>)
        return inText == "true" || inText == "false" ? ParsedValue(inText == "true") : std::nullopt;
    else if constexpr (std::is_same_v<T, std::u16string>)
        return UTF8to16(inText);
    else if constexpr (std::is_same_v<T, Guid>)
        return Guid::Parse(inText);
    else
        return StringToNumber<T>(inText);
}

struct Kind
{
    std::string_view name;
    ParsedValue (*parse)(std::string_view);
};

/// Begins with SerializeableValue's alternatives, in their order.
constexpr Kind kKinds[] = {
    {"bool", Parse<bool>},          {"int32", Parse<std::int32_t>},   {"uint32", Parse<std::uint32_t>},
    {"int64", Parse<std::int64_t>}, {"double", Parse<double>},        {"string", Parse<std::u16string>},
    {"guid", Parse<Guid>},          {kCodeUnitsKind, ParseCodeUnits},
};
// The extra row is the one for code units. This compares only the counts; the order must be kept
// by hand, because FormatValue uses the variant's index as the row number.
static_assert(std::size(kKinds) == std::variant_size_v<SerializeableValue> + 1);

} // namespace

ValueText FormatValue(const SerializeableValue& inValue)
{
    // Has to come before the table lookup, which would name this value a plain string and pass on
    // characters that XML refuses.
    if (const auto* const string = std::get_if<std::u16string>(&inValue);
        string && !tzacore::xml::CanHold(*string))
        return {kCodeUnitsKind, FormatCodeUnits(*string)};
    return {kKinds[inValue.index()].name,
            std::visit([](const auto& inHeld) { return Format(inHeld); }, inValue)};
}

ParsedValue ParseValue(std::string_view inKind, std::string_view inText)
{
    const Kind* const kind = std::ranges::find(kKinds, inKind, &Kind::name);
    return kind == std::end(kKinds) ? std::nullopt : kind->parse(inText);
}

} // namespace CV
