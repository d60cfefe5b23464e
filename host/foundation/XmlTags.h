#pragma once

#include <host/foundation/Xml.h>

#include <cstddef>
#include <string_view>

namespace tzacore::xml {

/// Reads a document's bytes as they are fed, ahead of the parser, and counts the attributes of each start
/// tag. A parser holds every attribute of an element, at many times its size, before it reports any of them;
/// this tells of a tag with too many while the parser still holds only its bytes.
///
/// It knows just enough of XML for that: markup that holds no attributes (comments, character data sections,
/// processing instructions, end tags) is passed over, and a document type declaration ends the count, since
/// the parser refuses those. Namespace declarations are counted apart. It reads UTF-16 by the byte order that
/// the document's first bytes show, and anything else as bytes, in which the characters of markup are those
/// of ASCII.
class TagScanner
{
public:
    explicit TagScanner(Encoding inEncoding) : mIsUTF8(inEncoding == Encoding::kUTF8) {}

    /// False once a start tag has more than kMostAttributes attributes that are no namespace declarations, or
    /// more than kMostDeclarations that are.
    [[nodiscard]] bool Scan(std::string_view inBytes);

private:
    enum class State
    {
        kContent,
        kOpening,     ///< after "<"
        kBang,        ///< after "<!"
        kBangDash,    ///< after "<!-"
        kComment,     ///< until "-->"
        kCharacters,  ///< a character data section, until "]]>"
        kInstruction, ///< until "?>"
        kEndTag,
        kStartTag,
        kValue,
        kDone,
    };

    enum class Width
    {
        kUnknown,
        kByte,
        kLittleEndian16,
        kBigEndian16,
    };

    void ChooseWidth(std::string_view inFirstBytes);
    [[nodiscard]] bool Take(char32_t inUnit);
    [[nodiscard]] bool TakeInTag(char32_t inUnit);
    void PassOver(char32_t inUnit, char32_t inRepeated, std::size_t inRepeats);
    bool IsDeclaring() const;

    const bool mIsUTF8;
    Width mWidth = Width::kUnknown;
    int mPendingByte = -1; ///< the first half of a UTF-16 unit that a piece ended in
    State mState = State::kContent;
    std::size_t mMatched = 0; ///< of the repeated character before the ">" that ends what is passed over
    char32_t mQuote = 0;
    std::size_t mAttributes = 0;
    std::size_t mDeclarations = 0;
    enum class Naming
    {
        kElement,   ///< the tag's own name
        kAttribute, ///< an attribute's name, or the room before one
        kNamed,     ///< from the end of an attribute's name to its value
    };

    Naming mNaming = Naming::kElement;
    char32_t mName[6] = {}; ///< the start of an attribute's name, as far as it tells a declaration
    std::size_t mNameLength = 0;
};

} // namespace tzacore::xml
