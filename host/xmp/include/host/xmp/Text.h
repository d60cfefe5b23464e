#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace VantrelXMP {

/// The text of a simple value, in 16 bytes: a packet may hold millions of values, and most are short. A text
/// of up to 15 bytes is held in place; a longer one takes a block of its own size, and is never appended to.
class Text
{
public:
    Text() noexcept : mBytes{} {}
    Text(std::string_view inText);
    Text(const std::string& inText) : Text(std::string_view(inText)) {}
    Text(const char* inText) : Text(std::string_view(inText)) {}
    Text(const Text& inOther) : Text(inOther.View()) {}
    Text(Text&& inOther) noexcept : mBytes(std::exchange(inOther.mBytes, {})) {}
    Text& operator=(Text inOther) noexcept
    {
        std::swap(mBytes, inOther.mBytes);
        return *this;
    }
    ~Text();

    bool empty() const { return size() == 0; }
    std::size_t size() const;
    const char* data() const;
    std::string_view View() const { return {data(), size()}; }
    operator std::string_view() const { return View(); }

    friend bool operator==(const Text& inLeft, const Text& inRight)
    {
        return inLeft.View() == inRight.View();
    }

private:
    static constexpr std::size_t kInPlace = 15;
    static constexpr char kHeld = -1; ///< in the last byte, where a text in place has its size

    /// A text in place, then its size; or a pointer to the block and the size as 32 bits, since a packet is
    /// far smaller than 4 GB.
    alignas(char*) std::array<char, kInPlace + 1> mBytes;
};

static_assert(sizeof(Text) == 16);

} // namespace VantrelXMP
