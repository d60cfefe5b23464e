#include "core/TqString.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace TqObjects {
namespace {

std::string_view viewOf(const char* inText, int inLength = TqString::kTerminated)
{
    if (!inText)
        return {};
    return inLength < 0 ? std::string_view(inText) : std::string_view(inText, inLength);
}

std::string changeAlphabet(std::string inText, char inFromA, char inToA)
{
    constexpr int kLetters = 26;
    for (char& character : inText) {
        if (character >= inFromA && character < inFromA + kLetters)
            character = static_cast<char>(character - inFromA + inToA);
    }
    return inText;
}

} // namespace

void TqString::assign(const char* inText, int inLength)
{
    mText.assign(viewOf(inText, inLength));
}

void TqString::append(const char* inText, int inLength)
{
    mText.append(viewOf(inText, inLength));
}

TqString& TqString::operator<<(std::string_view inText)
{
    mText.append(inText);
    return *this;
}

TqString& TqString::operator<<(const char* inText)
{
    return *this << viewOf(inText);
}

TqString& TqString::operator<<(char inCharacter)
{
    mText.push_back(inCharacter);
    return *this;
}

TqString& TqString::operator<<(double inNumber)
{
    char digits[std::numeric_limits<double>::max_exponent10 + 2];
    const auto written = std::to_chars(digits, std::end(digits), inNumber, std::chars_format::fixed, 0);
    return *this << std::string_view(digits, written.ptr);
}

void TqString::truncate(int inLength)
{
    if (inLength >= 0 && static_cast<std::size_t>(inLength) < mText.size())
        mText.resize(inLength);
}

int TqString::compare(const char* inText) const
{
    return mText.compare(viewOf(inText));
}

TqString TqString::toLower() const
{
    return changeAlphabet(mText, 'A', 'a');
}

TqString TqString::toUpper() const
{
    return changeAlphabet(mText, 'a', 'A');
}

double TqString::toNumber() const
{
    const std::size_t start = std::min(mText.find_first_not_of(" \t+"), mText.size());
    double number = 0;
    std::from_chars(mText.data() + start, mText.data() + mText.size(), number);
    return std::isfinite(number) ? number : 0;
}

std::string_view takeUpTo(std::string_view& ioText, char inSeparator)
{
    const std::string_view taken = ioText.substr(0, ioText.find(inSeparator));
    ioText.remove_prefix(std::min(taken.size() + 1, ioText.size()));
    return taken;
}

TqString zeroPadded(std::size_t inNumber, std::size_t inDigits)
{
    const std::string digits = std::to_string(inNumber);
    return std::string(inDigits - std::min(inDigits, digits.size()), '0') + digits;
}

} // namespace TqObjects
