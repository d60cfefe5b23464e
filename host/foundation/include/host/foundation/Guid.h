#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tzacore::utility {

/// A 128-bit identifier. The default one is empty (all zero).
class Guid
{
public:
    constexpr Guid() = default;

    /// For constants; a malformed text does not compile.
    consteval explicit Guid(std::string_view inText) : Guid(Parse(inText).value()) {}

    /// Reads 8-4-4-4-12 hexadecimal digits in either case.
    static constexpr std::optional<Guid> Parse(std::string_view inText)
    {
        if (inText.size() != kTextLength)
            return std::nullopt;
        Guid guid;
        std::size_t digits = 0;
        for (std::size_t i = 0; i < kTextLength; ++i) {
            const int value = DigitValue(inText[i]);
            if (IsDashPosition(i) ? inText[i] != '-' : value < 0)
                return std::nullopt;
            if (value >= 0) {
                std::uint8_t& byte = guid.mBytes[digits++ / 2];
                byte = static_cast<std::uint8_t>(byte << 4 | value);
            }
        }
        return guid;
    }

    static Guid CreateUnique();

    constexpr bool IsEmpty() const { return *this == Guid(); }

    /// The form that Parse reads, in lower case.
    std::string AsUTF8() const;
    std::u16string AsString() const;

    friend constexpr auto operator<=>(const Guid&, const Guid&) = default;

private:
    static constexpr std::size_t kTextLength = 36;

    static constexpr bool IsDashPosition(std::size_t inIndex)
    {
        return inIndex == 8 || inIndex == 13 || inIndex == 18 || inIndex == 23;
    }

    static constexpr int DigitValue(char inDigit)
    {
        if (inDigit >= '0' && inDigit <= '9')
            return inDigit - '0';
        const int lower = inDigit | 0x20;
        return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
    }

    std::array<std::uint8_t, 16> mBytes{};
};

} // namespace tzacore::utility
