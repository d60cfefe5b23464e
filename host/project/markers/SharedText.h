#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace CV {

/// A text that never changes, or none, which reads as empty. Copies share its characters, also between
/// threads.
class SharedText
{
public:
    SharedText() = default;
    explicit SharedText(std::u16string_view inText);

    /// inSame itself where it holds inText, so that the texts of an object that are equal share their
    /// characters.
    static SharedText Reuse(const SharedText& inSame, std::u16string_view inText);

    /// False for none; true for every text, the empty one too.
    explicit operator bool() const noexcept { return mBlock != nullptr; }

    SharedText(const SharedText& inOther) noexcept;
    SharedText(SharedText&& inOther) noexcept : mBlock(std::exchange(inOther.mBlock, nullptr)) {}
    SharedText& operator=(SharedText inOther) noexcept
    {
        std::swap(mBlock, inOther.mBlock);
        return *this;
    }
    ~SharedText();

    std::u16string_view View() const noexcept;
    std::u16string ToString() const { return std::u16string(View()); }

    friend bool operator==(const SharedText& inLeft, const SharedText& inRight)
    {
        return inLeft.View() == inRight.View();
    }

private:
    struct Block;

    /// The one that every empty text shares.
    static Block* EmptyBlock();

    Block* mBlock = nullptr;
};

} // namespace CV
