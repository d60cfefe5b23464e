#pragma once

#include "HashIndex.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Lodo {

/// Texts kept once each, at addresses that stay valid for as long as the pool exists, so that handing the
/// same text out again and again takes no further memory. A text costs its length and about twenty bytes.
class TextPool
{
public:
    /// The kept text, which ends at the first zero byte of inText.
    const char* Keep(std::string_view inText);

private:
    char* Allocate(std::size_t inSize);

    std::vector<std::unique_ptr<char[]>> mBlocks;
    char* mNext = nullptr; ///< the free part of the last block of the usual size
    std::size_t mFree = 0;
    std::vector<const char*> mTexts;
    HashIndex mIndex; ///< of mTexts
};

} // namespace Lodo
