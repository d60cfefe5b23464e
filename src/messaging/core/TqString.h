#pragma once

#include "core/TqHeap.h"

#include <concepts>
#include <string>
#include <string_view>

namespace TqObjects {

/// The library's text: any bytes, UTF-8 by convention. A null pointer counts as the empty text, and nothing
/// depends on the C locale. Not synchronised.
class TqString : public TqHeap
{
public:
    /// In place of a length: the text runs up to its terminator.
    static constexpr int kTerminated = -1;

    TqString() = default;
    explicit TqString(char inCharacter) : mText(1, inCharacter) {}
    TqString(const char* inText, int inLength = kTerminated) { assign(inText, inLength); }
    TqString(std::string_view inText) : mText(inText) {}
    TqString(std::string inText) : mText(std::move(inText)) {}

    /// Converts to UTF-8, an unpaired surrogate as it stands. A terminated text ends after 65,536 units.
    explicit TqString(const char16_t* inText, int inLength = kTerminated);

    /// The text may be a piece of this string.
    void assign(const char* inText, int inLength = kTerminated);
    void append(const char* inText, int inLength = kTerminated);

    TqString& operator<<(std::string_view inText);
    TqString& operator<<(const char* inText);
    TqString& operator<<(char inCharacter);

    /// Rounds to a whole number.
    TqString& operator<<(double inNumber);

    template <std::integral Number>
    TqString& operator<<(Number inNumber)
    {
        return *this << std::to_string(inNumber);
    }

    /// Does nothing unless inLength is a shorter length.
    void truncate(int inLength);

    /// Negative, 0 or positive as this text sorts before, with or behind inText.
    int compare(const char* inText) const;
    bool operator==(const TqString& inOther) const { return mText == inOther.mText; }
    bool operator==(std::string_view inText) const { return mText == inText; }
    bool operator==(const char* inText) const { return compare(inText) == 0; }

    bool contains(std::string_view inPiece) const { return mText.find(inPiece) != std::string::npos; }
    bool startsWith(std::string_view inPiece) const { return mText.starts_with(inPiece); }
    bool endsWith(std::string_view inPiece) const { return mText.ends_with(inPiece); }

    /// Only the ASCII letters change.
    TqString toLower() const;
    TqString toUpper() const;

    /// The decimal number that the text begins with, or 0.
    double toNumber() const;

    /// Writes at most inCount units, with a terminator when there is room, and answers how many it wrote.
    /// A surrogate pair is written whole or not at all.
    int toUTF16(char16_t* outUnits, int inCount) const;

    const char* c_str() const { return mText.c_str(); }
    std::size_t length() const { return mText.size(); }
    bool empty() const { return mText.empty(); }
    std::string_view view() const { return mText; }
    operator std::string_view() const { return mText; }

private:
    std::string mText;
};

/// Texts, characters and numbers, one behind the other.
template <class... Pieces>
TqString concat(const Pieces&... inPieces)
{
    TqString text;
    (text << ... << inPieces);
    return text;
}

/// Takes the text up to the first inSeparator, and the separator, off ioText. Without one it takes all.
std::string_view takeUpTo(std::string_view& ioText, char inSeparator);

/// inNumber in decimal, with zeros in front up to inDigits.
TqString zeroPadded(std::size_t inNumber, std::size_t inDigits);

} // namespace TqObjects
