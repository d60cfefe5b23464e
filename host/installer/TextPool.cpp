#include "TextPool.h"

#include <cstring>

namespace Lodo {
namespace {

constexpr std::size_t kBlockSize = 64 * 1024;

/// A text longer than this gets a block of its own, so that little of any block stays unused.
constexpr std::size_t kLongText = kBlockSize / 8;

} // namespace

const char* TextPool::Keep(std::string_view inText)
{
    const std::string_view text = inText.substr(0, inText.find('\0'));
    const std::size_t hash = HashIndex::HashOf(text);
    if (const auto found =
            mIndex.Find(hash, [&](HashIndex::Position inPosition) { return mTexts[inPosition] == text; }))
        return mTexts[*found];
    char* const kept = Allocate(text.size() + 1);
    std::memcpy(kept, text.data(), text.size());
    kept[text.size()] = '\0';
    mTexts.push_back(kept);
    mIndex.Add(hash, [&](HashIndex::Position inPosition) { return HashIndex::HashOf(mTexts[inPosition]); });
    return kept;
}

char* TextPool::Allocate(std::size_t inSize)
{
    if (inSize > kLongText) {
        mBlocks.push_back(std::unique_ptr<char[]>(new char[inSize]));
        return mBlocks.back().get();
    }
    if (inSize > mFree) {
        mBlocks.push_back(std::unique_ptr<char[]>(new char[kBlockSize]));
        mNext = mBlocks.back().get();
        mFree = kBlockSize;
    }
    char* const place = mNext;
    mNext += inSize;
    mFree -= inSize;
    return place;
}

} // namespace Lodo
