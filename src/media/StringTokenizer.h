#pragma once

#include <string_view>

namespace Ortiva {

/// Takes a text apart at a separator, a run of which counts as one. The text must outlive it.
class StringTokenizer
{
public:
    StringTokenizer(std::u16string_view inText, char16_t inSeparator) : mRest(inText), mSeparator(inSeparator)
    {}

    bool IsAtEnd() const { return mRest.empty(); }

    /// Empty at the end, and for the first token of a text that starts with the separator.
    std::u16string_view NextToken()
    {
        const std::u16string_view token = mRest.substr(0, mRest.find(mSeparator));
        const std::size_t next = mRest.find_first_not_of(mSeparator, token.size());
        mRest = next == std::u16string_view::npos ? std::u16string_view() : mRest.substr(next);
        return token;
    }

private:
    std::u16string_view mRest;
    char16_t mSeparator;
};

} // namespace Ortiva
