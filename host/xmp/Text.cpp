#include <host/xmp/Text.h>

#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>

namespace VantrelXMP {

Text::Text(std::string_view inText) : mBytes{}
{
    if (inText.size() <= kInPlace) {
        std::memcpy(mBytes.data(), inText.data(), inText.size());
        mBytes[kInPlace] = static_cast<char>(inText.size());
        return;
    }
    if (inText.size() > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("A text of the data model is longer than 4 GB");
    char* const block = static_cast<char*>(::operator new(inText.size()));
    std::memcpy(block, inText.data(), inText.size());
    const auto size = static_cast<std::uint32_t>(inText.size());
    std::memcpy(mBytes.data(), &block, sizeof block);
    std::memcpy(mBytes.data() + sizeof block, &size, sizeof size);
    mBytes[kInPlace] = kHeld;
}

Text::~Text()
{
    if (mBytes[kInPlace] == kHeld)
        ::operator delete(const_cast<char*>(data()));
}

std::size_t Text::size() const
{
    if (mBytes[kInPlace] != kHeld)
        return static_cast<unsigned char>(mBytes[kInPlace]);
    std::uint32_t size = 0;
    std::memcpy(&size, mBytes.data() + sizeof(char*), sizeof size);
    return size;
}

const char* Text::data() const
{
    if (mBytes[kInPlace] != kHeld)
        return mBytes.data();
    const char* block = nullptr;
    std::memcpy(&block, mBytes.data(), sizeof block);
    return block;
}

} // namespace VantrelXMP
