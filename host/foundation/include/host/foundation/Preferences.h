#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace KOV::foundation {

/// The values under one name in the preferences. Section names and keys are plain words.
class PreferenceSection
{
public:
    /// Nothing when the key is missing or holds no such number.
    std::optional<std::uint16_t> GetValue(std::string_view inKey) const;

    /// Saves at once. False when that failed; the earlier preferences are then intact.
    bool SetValue(std::string_view inKey, std::uint16_t inValue) const;

private:
    friend class CPreferences;
    explicit PreferenceSection(std::string_view inName) : mKeyPrefix(std::string(inName) + '/') {}

    std::string mKeyPrefix;
};

/// The application's persistent preferences: a text file in the preferences folder that is read at each
/// request, so that what another process saved is seen. Safe on any thread.
class CPreferences
{
public:
    static const CPreferences& GetInstance();

    /// Nothing while the section holds no value.
    std::optional<PreferenceSection> GetSection(std::string_view inName) const;

    /// The section, whether it holds values yet or not.
    PreferenceSection CreateSection(std::string_view inName) const;
};

} // namespace KOV::foundation
