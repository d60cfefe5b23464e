/*
 * Gets display text out of keys that carry their own text, so there is no table to look in.
 * GetString cuts the text from the key and Expand fills in line breaks and arguments.
 * GetLanguageID separately turns the locale from the environment into a 16-bit number.
 */
#include <host/foundation/Localizer.h>

#include "System.h"

#include <host/foundation/Strings.h>

#include <boost/crc.hpp>

namespace tzacore::config {
namespace {

/// In one pass, so that an argument that itself holds "@1" or "^n" stays as it is.
std::u16string Expand(std::u16string_view inText, std::initializer_list<std::u16string_view> inArguments)
{
    std::u16string expanded;
    for (std::size_t i = 0; i < inText.size(); ++i) {
        const char16_t next = i + 1 < inText.size() ? inText[i + 1] : u'\0';
        // A character below '0' wraps to a huge number and fails the range check, so a lone "@" at
        // the end is copied as it is. "@0" is the first argument.
        const auto argument = static_cast<std::size_t>(next - u'0');
        if (inText[i] == u'^' && next == u'n') {
            expanded += u'\n';
            ++i;
        } else if (inText[i] == u'@' && argument < inArguments.size()) {
            expanded += inArguments.begin()[argument];
            ++i;
        } else {
            expanded += inText[i];
        }
    }
    return expanded;
}

} // namespace

const Localizer& Localizer::Get()
{
    static const Localizer localizer;
    return localizer;
}

std::u16string Localizer::GetString(std::string_view inKey,
                                    std::initializer_list<std::u16string_view> inArguments) const
{
    // The first "=" ends the key, so the text may hold more of them. Without the prefix or a "=",
    // the whole input is returned unexpanded.
    const std::size_t equals = inKey.find('=');
    if (!inKey.starts_with("$$$/") || equals == std::string_view::npos)
        return utility::UTF8to16(inKey);
    return Expand(utility::UTF8to16(inKey.substr(equals + 1)), inArguments);
}

} // namespace tzacore::config

std::uint16_t ZUL::GetLanguageID()
{
    std::string_view locale;
    for (const char* const variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (locale.empty())
            locale = tzacore::system::Environment(variable);
    }
    // "de_DE.UTF-8" is cut to "de_DE", so the encoding does not change the number.
    const std::string_view language = locale.substr(0, locale.find_first_of(".@"));
    boost::crc_16_type checksum;
    checksum.process_bytes(language.data(), language.size());
    return checksum.checksum();
}
