/*
 * Implements an immutable, reference-counted UTF-16 text whose count, length and characters share
 * one allocation. Copies only raise the count, and the last owner to go frees the block. Empty
 * texts share one static block, which keeps them distinct from a null mBlock, meaning no text.
 */
#include "markers/SharedText.h"

#include <atomic>
#include <cstring>
#include <new>

namespace CV {

/// The characters follow it in the same allocation.
struct SharedText::Block
{
    std::atomic<std::size_t> count;
    // Counted in char16_t units, not bytes; no terminator is stored.
    std::size_t size;

    char16_t* Characters() { return reinterpret_cast<char16_t*>(this + 1); }
};

SharedText::Block* SharedText::EmptyBlock()
{
    // Its own count keeps it from being freed.
    static Block empty{.count = 1, .size = 0};
    return &empty;
}

SharedText::SharedText(std::u16string_view inText)
{
    if (inText.empty()) {
        mBlock = EmptyBlock();
        mBlock->count.fetch_add(1, std::memory_order_relaxed);
        return;
    }
    void* const memory = ::operator new(sizeof(Block) + inText.size() * sizeof(char16_t));
    mBlock = new (memory) Block{.count = 1, .size = inText.size()};
    std::memcpy(mBlock->Characters(), inText.data(), inText.size() * sizeof(char16_t));
}

SharedText SharedText::Reuse(const SharedText& inSame, std::u16string_view inText)
{
    // Where inSame is none, even an empty inText gives a real text, so the result is never none.
    return inSame && inSame.View() == inText ? inSame : SharedText(inText);
}

SharedText::SharedText(const SharedText& inOther) noexcept : mBlock(inOther.mBlock)
{
    if (mBlock)
        mBlock->count.fetch_add(1, std::memory_order_relaxed);
}

SharedText::~SharedText()
{
    // Release order publishes this owner's last use of the block, and acquire order lets the final
    // owner see those uses before it frees the memory.
    if (mBlock && mBlock->count.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        mBlock->~Block();
        ::operator delete(mBlock);
    }
}

std::u16string_view SharedText::View() const noexcept
{
    return mBlock ? std::u16string_view(mBlock->Characters(), mBlock->size) : std::u16string_view();
}

} // namespace CV
