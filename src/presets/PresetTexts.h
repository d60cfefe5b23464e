#pragma once

#include <optional>
#include <string>
#include <string_view>

/// A preset that ships with the application stores its name and comments as localization keys
/// ("$$$/area/key=default text"), which may be enclosed in parentheses or in either kind of quotes. Any other
/// text, "$$$" in it or not, is the user's own.
namespace Ortiva {

/// The user's text for a key, an empty one for a key that the localizer cannot resolve, and any other text
/// as it is.
std::u16string LocalizePresetText(std::u16string_view inStored);

/// The default text of an enclosed key, or the whole of a bare one.
/// Nothing for a name that is no key or has no default text.
std::optional<std::u16string> DeriveNameKey(std::u16string_view inStoredName);

} // namespace Ortiva
