#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace tzacore::config {

/// Resolves texts of the form "$$$/area/key=default text". This host has no translations, so the default
/// text is the answer in every language.
class Localizer
{
public:
    static const Localizer& Get();

    /// In the answer "^n" is a line break and "@0" to "@9" are the arguments.
    /// A text that is no key, or a key without a default text, comes back as it is.
    std::u16string GetString(std::string_view inKey,
                             std::initializer_list<std::u16string_view> inArguments = {}) const;
};

} // namespace tzacore::config

namespace ZUL {

/// Stands for the user-interface language, which $LC_ALL, $LC_MESSAGES or $LANG names.
/// The same in every process for one language.
std::uint16_t GetLanguageID();

} // namespace ZUL
