#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tzacore::utility {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

/// Takes the first character off a text that is not empty.
/// Where the text does not start with UTF-8, takes one byte and answers nothing.
std::optional<char32_t> TakeCharacter(std::string_view& ioText);

} // namespace tzacore::utility
