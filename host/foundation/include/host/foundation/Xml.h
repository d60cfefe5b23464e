#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>

/// Reading XML from outside, and escaping text for XML that we write. All text is UTF-8.
namespace tzacore::xml {

/// Valid only during the handler's call.
struct Name
{
    std::string_view local; ///< the whole name when namespaces are not processed
    std::string_view namespaceURI;
    std::string_view prefix;
};

struct Attribute
{
    Name name;
    std::string_view value;
};

/// Is told a document's content in order. An exception ends the parse and passes to its caller.
class AbstractParseHandler
{
public:
    virtual ~AbstractParseHandler() = default;

    virtual void StartElement(const Name& inName, std::span<const Attribute> inAttributes) = 0;
    virtual void EndElement(const Name& inName) = 0;

    /// One run of text may come in several pieces.
    virtual void Characters(std::string_view inText) = 0;
};

enum class Namespaces
{
    kIgnored,
    kProcessed,
};

enum class Encoding
{
    kDeclared, ///< as the document says, else UTF-8 or UTF-16 by its first bytes
    kUTF8,     ///< whatever the document says; for text that was converted before
};

/// No handler sees elements nested deeper, so that it may recurse over what it built.
inline constexpr int kMaxDepth = 256;

/// No element may have more attributes, namespace declarations aside. A parser holds all attributes of an
/// element at once, at some twenty times their size, so such a document is refused before the parser holds
/// them. Documents of ours write at most a few dozen, and none that we read comes near.
inline constexpr std::size_t kMostAttributes = 8192;

/// Nor more namespace declarations, which the parser keeps at some six times their size. Our packets declare
/// at most 64 on an element that holds fields as attributes, and on any other the namespaces that one
/// property uses.
inline constexpr std::size_t kMostDeclarations = 65536;

/// False for a document that is not well formed, has a document type declaration, is nested too deeply or
/// has an element with too many attributes. For the last, outReason, when given, is set to a few words that
/// say so; it is left as it was otherwise.
[[nodiscard]] bool Parse(std::string_view inDocument, AbstractParseHandler& ioHandler,
                         Namespaces inNamespaces = Namespaces::kIgnored,
                         Encoding inEncoding = Encoding::kDeclared, std::string* outReason = nullptr);

/// As Parse; also false for a file that cannot be read, and for one that holds more than inLargest bytes, as
/// it is read: a file can grow after its size was looked at.
[[nodiscard]] bool ParseFile(std::u16string_view inPath, AbstractParseHandler& ioHandler,
                             std::uint64_t inLargest = std::numeric_limits<std::uint64_t>::max());

/// True when inText comes back unchanged from a trip through UTF-8 and XML.
bool CanHold(std::u16string_view inText);

/// Appends inText so that a parser gives it back, from an element's content or from an attribute's value in
/// double quotes. What XML cannot hold (most control characters, bytes that are not UTF-8) becomes U+FFFD.
void AppendEscaped(std::string& ioDocument, std::string_view inText);

} // namespace tzacore::xml
