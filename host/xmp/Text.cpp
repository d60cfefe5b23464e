/*
 * Moves a text to the heap and packs the block's address and 32-bit size into mBytes, with kHeld
 * as the mark. Release frees that block, so it may be called only while the text is held.
 */
#include <host/xmp/Text.h>

#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>

namespace VantrelXMP {

void Text::Hold(std::string_view inText)
{
    if (inText.size() > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("A text of the data model is longer than 4 GB");
    char* const block = static_cast<char*>(::operator new(inText.size()));
    std::memcpy(block, inText.data(), inText.size());
    const auto size = static_cast<std::uint32_t>(inText.size());
    std::memcpy(mBytes.data(), &block, sizeof block);
    std::memcpy(mBytes.data() + sizeof block, &size, sizeof size);
    mBytes[kInPlace] = kHeld;
}

void Text::Release() noexcept
{
    ::operator delete(const_cast<char*>(data()));
}

} // namespace VantrelXMP
