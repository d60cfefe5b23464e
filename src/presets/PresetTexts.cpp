#include "PresetTexts.h"

#include "Text.h"

namespace Ortiva {
namespace {

constexpr std::u16string_view kEnclosingPairs[] = {u"()", u"''", u"\"\""};

bool HoldsKey(std::u16string_view inText)
{
    return inText.find(u"$$$") != std::u16string_view::npos;
}

/// Nothing for a text that is not enclosed.
std::optional<std::u16string_view> Unwrap(std::u16string_view inText)
{
    for (const std::u16string_view pair : kEnclosingPairs) {
        if (inText.size() >= pair.size() && inText.front() == pair.front() && inText.back() == pair.back())
            return inText.substr(1, inText.size() - pair.size());
    }
    return std::nullopt;
}

} // namespace

std::u16string LocalizePresetText(std::u16string_view inStored)
{
    if (!HoldsKey(inStored))
        return std::u16string(inStored);
    const std::u16string localized = Localize(UTF16to8(Unwrap(inStored).value_or(inStored)));
    return HoldsKey(localized) ? std::u16string() : localized;
}

std::optional<std::u16string> DeriveNameKey(std::u16string_view inStoredName)
{
    const std::size_t equals = inStoredName.find(u'=');
    if (!HoldsKey(inStoredName) || equals == std::u16string_view::npos || equals + 1 == inStoredName.size())
        return std::nullopt;
    const std::optional<std::u16string_view> key = Unwrap(inStoredName);
    return std::u16string(key ? key->substr(key->find(u'=') + 1) : inStoredName);
}

} // namespace Ortiva
