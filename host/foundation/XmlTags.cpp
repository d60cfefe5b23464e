/*
 * Turns a document's bytes into code units and runs a state machine over them that answers false
 * when a start tag has too many attributes or declarations. Scan fixes the unit width on its first
 * call, joins byte pairs for UTF-16 and hands each unit to Take, which sends those inside a start
 * tag on to TakeInTag. The state lives in the scanner between calls, so a tag or a UTF-16 unit may
 * be split between pieces, which must come in document order.
 */
#include "XmlTags.h"

#include <algorithm>

namespace tzacore::xml {
namespace {

bool IsSpace(char32_t inUnit)
{
    return inUnit == U' ' || inUnit == U'\t' || inUnit == U'\r' || inUnit == U'\n';
}

} // namespace

bool TagScanner::Scan(std::string_view inBytes)
{
    if (mWidth == Width::kUnknown)
        ChooseWidth(inBytes);
    if (mWidth == Width::kByte) {
        for (const char byte : inBytes) {
            if (!Take(static_cast<unsigned char>(byte)))
                return false;
        }
        return true;
    }
    for (const char byte : inBytes) {
        // Unsigned, since a signed 0xFF would become -1, the mark in mPendingByte for no byte
        // waiting.
        const auto value = static_cast<unsigned char>(byte);
        if (mPendingByte < 0) {
            mPendingByte = value;
            continue;
        }
        const char32_t unit =
            mWidth == Width::kBigEndian16 ? (mPendingByte << 8 | value) : (value << 8 | mPendingByte);
        mPendingByte = -1;
        if (!Take(unit))
            return false;
    }
    return true;
}

/// As the parser tells UTF-16 without a declaration: by a byte-order mark, or by a zero byte in the first
/// character, which no document in a single-byte encoding has.
void TagScanner::ChooseWidth(std::string_view inFirstBytes)
{
    if (mIsUTF8 || inFirstBytes.size() < 2) {
        mWidth = Width::kByte;
        return;
    }
    const std::string_view first = inFirstBytes.substr(0, 2);
    if (first == "\xFE\xFF" || first[0] == '\0')
        mWidth = Width::kBigEndian16;
    else if (first == "\xFF\xFE" || first[1] == '\0')
        mWidth = Width::kLittleEndian16;
    else
        mWidth = Width::kByte;
}

bool TagScanner::Take(char32_t inUnit)
{
    switch (mState) {
    case State::kContent:
        if (inUnit == U'<')
            mState = State::kOpening;
        return true;
    case State::kOpening:
        mState = inUnit == U'!'   ? State::kBang
                 : inUnit == U'?' ? State::kInstruction
                 : inUnit == U'/' ? State::kEndTag
                                  : State::kStartTag;
        mMatched = 0;
        mAttributes = 0;
        mDeclarations = 0;
        mNaming = Naming::kElement;
        return true;
    case State::kBang:
        // Any other unit, such as the D of DOCTYPE, leads to kDone, which no later unit leaves.
        mState = inUnit == U'-' ? State::kBangDash : inUnit == U'[' ? State::kCharacters : State::kDone;
        return true;
    case State::kBangDash:
        mState = inUnit == U'-' ? State::kComment : State::kDone;
        return true;
    case State::kComment:
        PassOver(inUnit, U'-', 2);
        return true;
    case State::kCharacters:
        PassOver(inUnit, U']', 2);
        return true;
    case State::kInstruction:
        PassOver(inUnit, U'?', 1);
        return true;
    case State::kEndTag:
        if (inUnit == U'>')
            mState = State::kContent;
        return true;
    case State::kStartTag:
    case State::kValue:
        return TakeInTag(inUnit);
    case State::kDone:
        return true;
    }
    return true;
}

/// What is passed over ends in inRepeats of inRepeated and a ">".
void TagScanner::PassOver(char32_t inUnit, char32_t inRepeated, std::size_t inRepeats)
{
    // Tested before the count changes, because ">" itself sets it back to 0. A longer run also
    // closes: "]]]>" counts to 3, which is at least 2.
    if (inUnit == U'>' && mMatched >= inRepeats)
        mState = State::kContent;
    mMatched = inUnit == inRepeated ? mMatched + 1 : 0;
}

bool TagScanner::TakeInTag(char32_t inUnit)
{
    if (mState == State::kValue) {
        // Only the quote that opened the value closes it, so a ">" in between does not end the
        // tag.
        if (inUnit != mQuote)
            return true;
        mState = State::kStartTag;
        // Counted when the value closes, while mName still holds the name. The increment comes
        // first, so a tag exactly at the limit passes and one more fails.
        if (IsDeclaring() ? ++mDeclarations > kMostDeclarations : ++mAttributes > kMostAttributes)
            return false;
        mNaming = Naming::kAttribute;
        mNameLength = 0;
        return true;
    }
    if (inUnit == U'>') {
        mState = State::kContent;
    } else if (inUnit == U'"' || inUnit == U'\'') {
        mState = State::kValue;
        mQuote = inUnit;
    } else if (IsSpace(inUnit)) {
        if (mNaming == Naming::kElement) {
            mNaming = Naming::kAttribute;
            mNameLength = 0;
        } else if (mNaming == Naming::kAttribute && mNameLength > 0) {
            // Space before a name changes nothing, as mNameLength is still 0; space after it ends
            // the name.
            mNaming = Naming::kNamed;
        }
    } else if (inUnit == U'=') {
        mNaming = Naming::kNamed;
    } else if (mNaming == Naming::kAttribute && mNameLength < std::size(mName)) {
        mName[mNameLength++] = inUnit;
    }
    return true;
}

/// "xmlns" itself, or a name with the prefix "xmlns".
bool TagScanner::IsDeclaring() const
{
    constexpr std::u32string_view kDeclaration = U"xmlns:";
    const std::u32string_view name(mName, mNameLength);
    // mName keeps at most 6 units, so "xmlns:a" is held as "xmlns:" and matches, while "xmlnsa"
    // matches neither form.
    return name == kDeclaration.substr(0, 5) || name == kDeclaration;
}

} // namespace tzacore::xml
