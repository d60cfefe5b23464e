#include <host/foundation/Xml.h>

#include "Unicode.h"
#include "XmlMemory.h"
#include "XmlTags.h"

#include <host/foundation/FileReader.h>
#include <host/foundation/Strings.h>

#include <algorithm>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <expat.h>

namespace tzacore::xml {
namespace {

/// Expat joins namespace, local name and prefix with this; XML allows it in none of them.
constexpr char kNameSeparator = '\x01';

Name SplitName(std::string_view inName)
{
    const std::size_t first = inName.find(kNameSeparator);
    if (first == std::string_view::npos)
        return {.local = inName};
    const std::string_view rest = inName.substr(first + 1);
    const std::size_t second = rest.find(kNameSeparator);
    return {.local = rest.substr(0, second),
            .namespaceURI = inName.substr(0, first),
            .prefix = second == std::string_view::npos ? std::string_view() : rest.substr(second + 1)};
}

class Parser
{
public:
    Parser(AbstractParseHandler& ioHandler, Namespaces inNamespaces,
           Encoding inEncoding = Encoding::kDeclared)
        : mHandler(ioHandler),
          mExpat(Create(inNamespaces, inEncoding == Encoding::kUTF8 ? "UTF-8" : nullptr), XML_ParserFree),
          mTags(inEncoding)
    {
        if (!mExpat)
            throw std::bad_alloc();
        XML_SetUserData(mExpat.get(), this);
        XML_SetReturnNSTriplet(mExpat.get(), XML_TRUE);
        XML_SetElementHandler(mExpat.get(), Call<&Parser::StartElement>, Call<&Parser::EndElement>);
        XML_SetCharacterDataHandler(mExpat.get(), Call<&Parser::Characters>);
        XML_SetStartDoctypeDeclHandler(mExpat.get(), Call<&Parser::StartDoctype>);
    }

    /// How much to feed next, once inFed bytes are fed. Expat copies each piece before it parses it, and
    /// reads a token that a piece ends in again from its start with the next one. So a piece is small, but at
    /// least twice what is still unread, which keeps the work on a long token in proportion to its length.
    std::size_t NextPieceSize(std::size_t inFed) const
    {
        constexpr std::size_t kSmallestPiece = 1 << 16;
        constexpr std::size_t kLargestPiece = 1 << 30; // Expat counts bytes in an int
        const std::size_t unread = inFed - std::min(inFed, mReached);
        return std::min(std::max(kSmallestPiece, 2 * unread), kLargestPiece);
    }

    /// Each piece is scanned before the parser holds it.
    bool Feed(std::string_view inBytes, bool inIsLast)
    {
        if (!mTags.Scan(inBytes)) {
            mHasTooManyAttributes = true;
            return false;
        }
        const ParserMemory::Use use(mMemory);
        const XML_Status status =
            XML_Parse(mExpat.get(), inBytes.data(), static_cast<int>(inBytes.size()), inIsLast);
        if (mException)
            std::rethrow_exception(mException);
        return status == XML_STATUS_OK;
    }

    bool HasTooManyAttributes() const { return mHasTooManyAttributes; }

private:
    /// An encoding given here overrides the document's declaration.
    XML_Parser Create(Namespaces inNamespaces, const char* inEncoding)
    {
        static constexpr XML_Char kSeparator[] = {kNameSeparator, '\0'};
        const ParserMemory::Use use(mMemory);
        return XML_ParserCreate_MM(inEncoding, &ParserMemory::kSuite,
                                   inNamespaces == Namespaces::kProcessed ? kSeparator : nullptr);
    }

    /// No exception may unwind through Expat, which also still calls back after it was told to stop.
    template <auto Operation, class... Arguments>
    static void Call(void* inParser, Arguments... inArguments)
    {
        Parser& parser = *static_cast<Parser*>(inParser);
        parser.mReached = static_cast<std::size_t>(XML_GetCurrentByteIndex(parser.mExpat.get()) +
                                                   XML_GetCurrentByteCount(parser.mExpat.get()));
        try {
            if (!parser.mStopped)
                (parser.*Operation)(inArguments...);
        } catch (...) {
            parser.mException = std::current_exception();
            parser.Stop();
        }
    }

    void StartElement(const char* inName, const char** inAttributes)
    {
        if (++mDepth > kMaxDepth)
            return Stop();
        mAttributes.clear();
        // Counted first: one element may hold millions, and growing by doubling would take twice the room.
        std::size_t count = 0;
        while (inAttributes[2 * count])
            ++count;
        mAttributes.reserve(count);
        for (; *inAttributes; inAttributes += 2)
            mAttributes.push_back({SplitName(inAttributes[0]), inAttributes[1]});
        mHandler.StartElement(SplitName(inName), mAttributes);
    }

    void EndElement(const char* inName)
    {
        --mDepth;
        mHandler.EndElement(SplitName(inName));
    }

    void Characters(const char* inText, int inLength)
    {
        mHandler.Characters({inText, static_cast<std::size_t>(inLength)});
    }

    /// Its entities could name other files or expand without bound.
    void StartDoctype(const char*, const char*, const char*, int) { Stop(); }

    void Stop()
    {
        mStopped = true;
        XML_StopParser(mExpat.get(), /*resumable=*/XML_FALSE);
    }

    AbstractParseHandler& mHandler;
    ParserMemory mMemory; ///< outlives the parser
    std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> mExpat;
    TagScanner mTags;
    bool mHasTooManyAttributes = false;
    std::vector<Attribute> mAttributes;
    int mDepth = 0;
    std::size_t mReached = 0; ///< where the events reported so far end, counted from the document's start
    bool mStopped = false;
    std::exception_ptr mException;
};

char32_t TakeLegalCharacter(std::string_view& ioText)
{
    const char32_t character = utility::TakeCharacter(ioText).value_or(U'\0');
    const bool isLegal = character >= U' ' ? character != 0xFFFE && character != 0xFFFF
                                           : character == U'\t' || character == U'\n' || character == U'\r';
    return isLegal ? character : utility::kReplacementCharacter;
}

std::string ReplaceIllegalCharacters(std::string_view inText)
{
    std::string legal;
    while (!inText.empty())
        utility::AppendCharacter(legal, TakeLegalCharacter(inText));
    return legal;
}

/// Tabs and line ends are among them because a parser would normalize them.
std::string_view ReferenceFor(char32_t inCharacter)
{
    constexpr std::pair<char32_t, std::string_view> kReferences[] = {
        {U'&', "&amp;"},  {U'<', "&lt;"},   {U'>', "&gt;"},   {U'"', "&quot;"},
        {U'\t', "&#x9;"}, {U'\n', "&#xA;"}, {U'\r', "&#xD;"},
    };
    for (const auto& [character, reference] : kReferences) {
        if (character == inCharacter)
            return reference;
    }
    return {};
}

/// True for nearly all of a text, which thus need not be decoded.
bool StandsForItself(char inByte)
{
    return inByte >= ' ' && inByte <= '~' && inByte != '&' && inByte != '<' && inByte != '>' && inByte != '"';
}

} // namespace

bool Parse(std::string_view inDocument, AbstractParseHandler& ioHandler, Namespaces inNamespaces,
           Encoding inEncoding, std::string* outReason)
{
    Parser parser(ioHandler, inNamespaces, inEncoding);
    for (std::size_t fed = 0;;) {
        const std::size_t size = std::min(inDocument.size() - fed, parser.NextPieceSize(fed));
        const bool isLast = fed + size == inDocument.size();
        if (!parser.Feed(inDocument.substr(fed, size), isLast)) {
            if (outReason && parser.HasTooManyAttributes())
                *outReason = "An element has more than " + std::to_string(kMostAttributes) +
                             " attributes or " + std::to_string(kMostDeclarations) +
                             " namespace declarations";
            return false;
        }
        if (isLast)
            return true;
        fed += size;
    }
}

bool ParseFile(std::u16string_view inPath, AbstractParseHandler& ioHandler, std::uint64_t inLargest)
{
    ZUL::FileReader reader(inPath);
    Parser parser(ioHandler, Namespaces::kIgnored);
    std::string piece;
    for (std::size_t fed = 0;;) {
        piece.resize(parser.NextPieceSize(fed));
        const std::optional<std::size_t> count = reader.Read(piece);
        if (!count || fed + *count > inLargest)
            return false;
        const bool isLast = *count < piece.size();
        const bool isWellFormed = parser.Feed({piece.data(), *count}, isLast);
        if (isLast || !isWellFormed)
            return isWellFormed;
        fed += *count;
    }
}

bool CanHold(std::u16string_view inText)
{
    return utility::UTF8to16(ReplaceIllegalCharacters(utility::UTF16to8(inText))) == inText;
}

void AppendEscaped(std::string& ioDocument, std::string_view inText)
{
    while (!inText.empty()) {
        if (StandsForItself(inText.front())) {
            ioDocument += inText.front();
            inText.remove_prefix(1);
            continue;
        }
        const char32_t character = TakeLegalCharacter(inText);
        if (const std::string_view reference = ReferenceFor(character); !reference.empty())
            ioDocument += reference;
        else
            utility::AppendCharacter(ioDocument, character);
    }
}

} // namespace tzacore::xml
