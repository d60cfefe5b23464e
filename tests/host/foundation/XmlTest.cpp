/*
 * Runs documents through the XML parser, from memory and from files, and checks what reaches a
 * handler and what is refused. Collector is that handler: it joins attribute values and text in
 * document order, so a single string shows what was reported. Tag and AsUTF16 build oversized
 * elements in several encodings for the attribute limits. A Collector is never reset, so a test
 * that compares text needs a new one for each parse.
 */
#include "support/Host.h"
#include "support/Sandbox.h"

#include <host/foundation/Strings.h>
#include <host/foundation/Xml.h>

#include <gtest/gtest.h>

#include <stdexcept>

namespace tzacore::xml {
namespace {

using namespace Testing;

/// Collects attribute values and text; an element named "raise" raises.
struct Collector : AbstractParseHandler
{
    void StartElement(const Name& inName, std::span<const Attribute> inAttributes) override
    {
        // Raised before the element is counted or named, so a raising element leaves no trace in
        // the collector.
        if (inName.local == "raise")
            throw std::range_error("asked for");
        ++elements;
        last = inName.local;
        for (const Attribute& attribute : inAttributes)
            text += attribute.value;
    }
    void EndElement(const Name&) override {}
    // Appends, because a parser may hand over one run of text in several calls.
    void Characters(std::string_view inText) override { text += inText; }

    std::string text;
    int elements = 0;
    std::string last; ///< the name of the latest element
};

TEST(Xml, EscapedTextComesBackFromAttributesAndContent)
{
    // XML turns a raw tab or line break in an attribute into a space, and a raw \r in content into
    // \n. These characters come back unchanged only if they were written as character references.
    const std::string legal = " \"<a>&amp;]]>'\t\r\né🎬 ";
    std::string escaped;
    // \x01 is not allowed in XML 1.0 and \xFF is never part of UTF-8, so each of them becomes one
    // U+FFFD.
    AppendEscaped(escaped, legal + "\x01\xFF");
    Collector collector;

    ASSERT_TRUE(Parse("<a b=\"" + escaped + "\">" + escaped + "</a>", collector));

    const std::string expected = legal + "\uFFFD\uFFFD";
    // The text arrives twice, first from the attribute and then from the content.
    EXPECT_EQ(collector.text, expected + expected);
}

TEST(Xml, ALargeDocumentIsReadWhole)
{
    // The parser keeps every distinct name, so this takes it well past its first, small pieces of memory.
    constexpr int kNames = 200'000;
    std::string document = "<a>";
    for (int i = 0; i < kNames; ++i)
        document += "<n" + std::to_string(i) + "/>";
    const std::string longText(std::size_t{5} << 20, 'x');
    document += "<t>" + longText + "</t></a>";
    Collector collector;

    ASSERT_TRUE(Parse(document, collector));

    // The two extra elements are <a> and <t>.
    EXPECT_EQ(collector.elements, kNames + 2);
    EXPECT_EQ(collector.text, longText);
}

TEST(Xml, AFileIsReadWholeWhateverItsLength)
{
    const std::string longValue(std::size_t{3} << 20, 'v');
    // The two tags take 7 bytes, which makes the document exactly 65536 bytes long, so the end of
    // the file falls on the end of a piece.
    const std::string exactPiece = "<a>" + std::string((1 << 16) - 7, 'x') + "</a>"; // as long as a piece
    for (const std::string& document : {"<a b='1'>text</a>" + std::string(), "<a b='" + longValue + "'/>",
                                        exactPiece, "<a>" + longValue + "</a>"}) {
        Collector fromFile;
        Collector fromText;
        ASSERT_TRUE(ParseFile(Wide(WriteFile(WorkPath("document.xml"), document)), fromFile));
        ASSERT_TRUE(Parse(document, fromText));
        // Two empty texts would also be equal, so the comparison below needs this to mean
        // anything.
        EXPECT_FALSE(fromFile.text.empty());
        EXPECT_EQ(fromFile.text, fromText.text);
    }
    Collector collector;
    // The end tag is missing, and the parse has to fail even though each byte of the file could be
    // read.
    EXPECT_FALSE(ParseFile(Wide(WriteFile(WorkPath("cut.xml"), "<a>" + longValue)), collector));
    EXPECT_FALSE(ParseFile(Wide(WorkPath("none.xml")), collector));
}

TEST(Xml, AFileLargerThanItsBoundIsRefusedAsItIsRead)
{
    // One length lies within the first 65536-byte piece and the other spans many, so the bound is
    // tested both at once and after several reads.
    for (const std::size_t length : {std::size_t{100}, std::size_t{3} << 20}) {
        const std::string document = "<a>" + std::string(length, 'x') + "</a>";
        const std::u16string path = Wide(WriteFile(WorkPath("document.xml"), document));
        Collector whole;
        Collector cut;
        EXPECT_TRUE(ParseFile(path, whole, document.size()));
        // The bound is inclusive: the exact size passes above, and one byte less is refused.
        EXPECT_FALSE(ParseFile(path, cut, document.size() - 1));
    }
}

TEST(Xml, UnsafeAndBrokenDocumentsAreRefused)
{
    std::string deep;
    // Counting from 0 up to and including kMaxDepth nests kMaxDepth + 1 elements, one too many.
    for (int i = 0; i <= kMaxDepth; ++i)
        deep = "<a>" + deep + "</a>";

    // If the entity in the last document were expanded, its "x" would show up in the collected
    // text.
    for (const std::string& document :
         {deep, std::string(), std::string("<a>"), std::string("<!DOCTYPE a [<!ENTITY e 'x'>]><a>&e;</a>")}) {
        Collector collector;
        EXPECT_FALSE(Parse(document, collector)) << document;
        EXPECT_EQ(collector.text, "");
    }
}

/// One element with inCount attributes, each with inValue, after inBefore.
std::string Tag(std::size_t inCount, std::string_view inName = "a", std::string_view inValue = "'v'",
                std::string_view inBefore = "")
{
    // inBefore may leave an element open, as passedOver does with <r>; the caller then appends the
    // end tag.
    std::string document = std::string(inBefore) + "<e";
    for (std::size_t i = 0; i < inCount; ++i)
        document += " " + std::string(inName) + std::to_string(i) + "=" + std::string(inValue);
    return document + "/>";
}

std::string AsUTF16(std::string_view inText, bool inIsBigEndian)
{
    std::string bytes;
    // No byte-order mark is written; a caller that wants one puts it in front.
    for (const char16_t unit : utility::UTF8to16(inText)) {
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        bytes += inIsBigEndian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

TEST(Xml, AnElementWithTooManyAttributesIsRefusedBeforeTheParserHoldsThem)
{
    const std::size_t most = kMostAttributes;
    // Markup that holds quotes and ">" but no attributes is passed over.
    const std::string passedOver = "<?xml version='1.0'?><!-- '>' \" --><r><![CDATA[ '>' ]]>";
    // Attributes and namespace declarations have separate limits, so one declaration more than
    // kMostAttributes is still read. Values such as '>"' hold a ">" and the other kind of quote,
    // which must not be taken for the end of the tag or of the value.
    const struct
    {
        std::string document;
        bool isRead;
    } cases[] = {
        {Tag(most), true},
        {Tag(most + 1), false},
        {Tag(most + 1, "xmlns:p", "'http://example.org/'"), true},
        {Tag(kMostDeclarations + 1, "xmlns:p", "'http://example.org/'"), false},
        {Tag(most, "a", "'>\"'", passedOver) + "</r>", true},
        {Tag(most + 1, "a", "\"'>\"", passedOver) + "</r>", false},
        {AsUTF16(Tag(most + 1), false), false},
        {AsUTF16(Tag(most + 1), true), false},
        // Without a byte-order mark or a "<" to tell the order: read as bytes, U+2722 would end the value
        // with a quote and U+263E then the tag with a ">".
        {AsUTF16("\n" + Tag(most + 1, "a", "'\u2722\u263E'"), false), false},
        {AsUTF16("\n" + Tag(most + 1, "a", "'\u2227\u3E26'"), true), false},
        {"\xFF\xFE" + AsUTF16(Tag(most), false), true},
    };
    for (const auto& [document, isRead] : cases) {
        SCOPED_TRACE(document.substr(0, 80));
        Collector collector;
        std::string reason;
        // The reason has to stay empty on success, so it is compared for both outcomes.
        EXPECT_EQ(Parse(document, collector, Namespaces::kProcessed, Encoding::kDeclared, &reason), isRead);
        EXPECT_EQ(reason,
                  isRead ? "" : "An element has more than 8192 attributes or 65536 namespace declarations");
        EXPECT_EQ(collector.last == "e", isRead); // a refused element is not reported
    }
    Collector fromFile;
    EXPECT_FALSE(ParseFile(Wide(WriteFile(WorkPath("many.xml"), Tag(most + 1))), fromFile));
}

TEST(Xml, AHandlersExceptionEndsTheParseAndReachesTheCaller)
{
    Collector collector;
    // The exception arrives with its own type, and "after" is never collected because parsing
    // stops at the raise.
    EXPECT_THROW((void)Parse("<a>before<raise/>after</a>", collector), std::range_error);
    EXPECT_EQ(collector.text, "before");
}

} // namespace
} // namespace tzacore::xml
