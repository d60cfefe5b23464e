#include "PresetTexts.h"

#include "Text.h"

#include <algorithm>

namespace Ortiva {
namespace {

constexpr std::u16string_view kKeyStart = u"$$$/";
constexpr std::u16string_view kEnclosingPairs[] = {u"()", u"''", u"\"\""};
constexpr std::size_t kNotFound = std::u16string_view::npos;

/// An area's or a key's name: one word, which a key's name may divide with "/".
bool IsKeyName(std::u16string_view inName, bool inMayDivide)
{
    const auto fits = [&](char16_t inCharacter) {
        return inCharacter > u' ' && inCharacter != u'=' && inCharacter != 0x7F &&
               (inMayDivide || inCharacter != u'/');
    };
    return !inName.empty() && std::ranges::all_of(inName, fits);
}

/// "$$$/", an area, "/", a key, "=" and the default text, which may be empty.
bool IsKey(std::u16string_view inText)
{
    const std::size_t equals = inText.find(u'=');
    if (!inText.starts_with(kKeyStart) || equals == kNotFound)
        return false;
    const std::u16string_view name = inText.substr(kKeyStart.size(), equals - kKeyStart.size());
    const std::size_t slash = name.find(u'/');
    return slash != kNotFound && IsKeyName(name.substr(0, slash), /*inMayDivide=*/false) &&
           IsKeyName(name.substr(slash + 1), /*inMayDivide=*/true);
}

/// The key that a stored text is, bare or enclosed; nothing for any other text.
std::optional<std::u16string_view> FindKey(std::u16string_view inText)
{
    for (const std::u16string_view pair : kEnclosingPairs) {
        if (inText.size() >= pair.size() && inText.front() == pair.front() && inText.back() == pair.back()) {
            const std::u16string_view enclosed = inText.substr(1, inText.size() - pair.size());
            if (IsKey(enclosed))
                return enclosed;
        }
    }
    return IsKey(inText) ? std::optional(inText) : std::nullopt;
}

} // namespace

std::u16string LocalizePresetText(std::u16string_view inStored)
{
    const std::optional<std::u16string_view> key = FindKey(inStored);
    if (!key)
        return std::u16string(inStored);
    const std::u16string localized = Localize(UTF16to8(*key));
    // What the localizer could not resolve.
    return localized.find(u"$$$") == kNotFound ? localized : std::u16string();
}

std::optional<std::u16string> DeriveNameKey(std::u16string_view inStoredName)
{
    const std::optional<std::u16string_view> key = FindKey(inStoredName);
    if (!key)
        return std::nullopt;
    const std::u16string_view defaultText = key->substr(key->find(u'=') + 1);
    if (defaultText.empty())
        return std::nullopt;
    const bool isEnclosed = key->size() < inStoredName.size();
    return std::u16string(isEnclosed ? defaultText : inStoredName);
}

} // namespace Ortiva
