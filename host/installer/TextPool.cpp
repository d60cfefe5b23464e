#include "TextPool.h"

#include <cstring>
#include <functional>

namespace Lodo {
namespace {

constexpr std::size_t kBlockSize = 64 * 1024;

/// A text longer than this gets a block of its own, so that little of any block stays unused.
constexpr std::size_t kLongText = kBlockSize / 8;

std::size_t Hash(std::string_view inText)
{
    return std::hash<std::string_view>()(inText);
}

} // namespace

const char* TextPool::Keep(std::string_view inText)
{
    const std::string_view text = inText.substr(0, inText.find('\0'));
    const std::size_t hash = Hash(text);
    if (const auto found =
            mIndex.Find(hash, [&](HashIndex::Position inText) { return mTexts[inText] == text; }))
        return mTexts[*found];
    char* const kept = Allocate(text.size() + 1);
    std::memcpy(kept, text.data(), text.size());
    kept[text.size()] = '\0';
    mTexts.push_back(kept);
    mIndex.Add(hash, [&](HashIndex::Position inText) { return Hash(mTexts[inText]); });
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
