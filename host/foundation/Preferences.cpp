/*
 * Keeps small numbers in a text file, grouped in sections by a key prefix. Nothing is cached: each
 * read loads the whole file, and each change loads it, sets one value and writes it all back. A
 * PreferenceSection holds just its prefix.
 */
#include <host/foundation/Preferences.h>

#include <host/foundation/Files.h>
#include <host/foundation/Strings.h>

#include <map>
#include <mutex>
#include <sstream>

namespace KOV::foundation {
namespace {

using tzacore::filesupport::Dir;
using tzacore::filesupport::File;

/// By "section/key", as in the file's lines of the form section/key=value.
using Values = std::map<std::string, std::string>;

File PreferencesFile()
{
    return {Dir::PrefDir(), u"Preferences.txt"};
}

Values Load()
{
    Values values;
    std::istringstream lines(PreferencesFile().Read().value_or(""));
    for (std::string line; std::getline(lines, line);) {
        // Splits at the first "=", so a value may hold more. Lines without one are dropped, and
        // are gone from the file after the next Save. Of two equal keys the later wins.
        if (const std::size_t equals = line.find('='); equals != std::string::npos)
            values[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return values;
}

bool Save(const Values& inValues)
{
    std::string text;
    for (const auto& [key, value] : inValues)
        text += key + '=' + value + '\n';
    // The user's own file, which may be a link into a folder of dotfiles.
    return !PreferencesFile().Write(text, {.links = tzacore::filesupport::LinkRule::kFollowLink});
}

} // namespace

std::optional<std::uint16_t> PreferenceSection::GetValue(std::string_view inKey) const
{
    return tzacore::utility::StringToNumber<std::uint16_t>(Load()[mKeyPrefix + std::string(inKey)]);
}

bool PreferenceSection::SetValue(std::string_view inKey, std::uint16_t inValue) const
{
    // Shared by all sections, because they rewrite the same file: two changes at once in this
    // process would otherwise lose one.
    static std::mutex changeLock;
    const std::lock_guard lock(changeLock);
    Values values = Load();
    values[mKeyPrefix + std::string(inKey)] = std::to_string(inValue);
    return Save(values);
}

const CPreferences& CPreferences::GetInstance()
{
    static const CPreferences preferences;
    return preferences;
}

std::optional<PreferenceSection> CPreferences::GetSection(std::string_view inName) const
{
    PreferenceSection section(inName);
    const Values values = Load();
    // Keys are sorted, so if any key has the prefix, the first one not below it does.
    const auto first = values.lower_bound(section.mKeyPrefix);
    if (first == values.end() || !first->first.starts_with(section.mKeyPrefix))
        return std::nullopt;
    return section;
}

PreferenceSection CPreferences::CreateSection(std::string_view inName) const
{
    // Writes nothing; GetSection finds the section only once a value is set.
    return PreferenceSection(inName);
}

} // namespace KOV::foundation
