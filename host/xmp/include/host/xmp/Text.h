#pragma once

#include <array>
#include <cstdint>
#include <cstring>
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
    Text(std::string_view inText) : mBytes{}
    {
        if (inText.size() > kInPlace) {
            Hold(inText);
            return;
        }
        std::memcpy(mBytes.data(), inText.data(), inText.size());
        mBytes[kInPlace] = static_cast<char>(inText.size());
    }
    Text(const std::string& inText) : Text(std::string_view(inText)) {}
    Text(const char* inText) : Text(std::string_view(inText)) {}
    Text(const Text& inOther) : Text(inOther.View()) {}
    Text(Text&& inOther) noexcept : mBytes(std::exchange(inOther.mBytes, {})) {}
    Text& operator=(Text inOther) noexcept
    {
        std::swap(mBytes, inOther.mBytes);
        return *this;
    }
    ~Text()
    {
        if (IsHeld())
            Release();
    }

    bool empty() const { return size() == 0; }
    std::size_t size() const
    {
        if (!IsHeld())
            return static_cast<unsigned char>(mBytes[kInPlace]);
        std::uint32_t size = 0;
        std::memcpy(&size, mBytes.data() + sizeof(char*), sizeof size);
        return size;
    }

    const char* data() const
    {
        if (!IsHeld())
            return mBytes.data();
        const char* block = nullptr;
        std::memcpy(&block, mBytes.data(), sizeof block);
        return block;
    }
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
    bool IsHeld() const { return mBytes[kInPlace] == kHeld; }
    void Hold(std::string_view inText);
    void Release() noexcept;

    alignas(char*) std::array<char, kInPlace + 1> mBytes;
};

static_assert(sizeof(Text) == 16);

} // namespace VantrelXMP
