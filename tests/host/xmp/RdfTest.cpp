/*
 * Checks the reading and writing of RDF/XML packets: the forms a value may take, namespaces and
 * prefixes, encodings, padding, limits on depth, and refusals. Input is parsed and compared as
 * Outline text, and several tests serialize the result and parse it again to show that writing
 * loses nothing. Tests with thousands of properties or items make lists and namespace tables grow
 * well past their first size.
 */
#include "support/XMP.h"

#include <gmock/gmock.h>

#include <set>

namespace VantrelXMP {
namespace {

using namespace Testing;
using namespace std::string_literals;
using testing::HasSubstr;

TXMPMeta Parse(std::string_view inPacket)
{
    return TXMPMeta::ParseFromBuffer(inPacket);
}

// Leaves out the packet wrapper and binds RDF to the prefix "r", so descriptions passed in must
// use "r:" or declare "rdf" themselves.
std::string BareRdf(std::string_view inDescriptions)
{
    return "<r:RDF xmlns:r='"s.append(rdf::kNamespace.uri)
        .append("'>")
        .append(inDescriptions)
        .append("</r:RDF>");
}

// Each level is a struct holding the next, and the innermost is empty: Nested(2) is an "a" inside
// an "a".
std::string Nested(int inLevels)
{
    return inLevels == 0 ? "" : "<own:a rdf:parseType='Resource'>" + Nested(inLevels - 1) + "</own:a>";
}

TEST(Rdf, EveryFormOfAValueIsReadAndSurvivesBeingWritten)
{
    // Several spellings lead to the same outline, such as a struct given as attributes, by
    // parseType or by an inner Description. An rdf:value turns its neighbours into qualifiers,
    // shown in round brackets, and xml:lang passes down to the leaves inside. A property repeated
    // with an equal value counts once.
    const std::pair<const char*, const char*> cases[] = {
        {"<own:a> x &amp; &lt;y&gt;&#xD;\n\"é\" </own:a><own:b/>", "a= x & <y>\r\n\"é\"  b="},
        {"<own:a rdf:resource='http://x/?a&amp;b'/>", "a=<http://x/?a&b>"},
        {"<own:a own:x='1' own:y='2'/>", "a={x=1 y=2}"},
        {"<own:a rdf:parseType='Resource'><own:x>1</own:x></own:a>", "a={x=1}"},
        {"<own:a rdf:parseType='Resource'/>", "a={}"},
        {"<own:a><rdf:Description own:x='1'><own:y>2</own:y></rdf:Description></own:a>", "a={x=1 y=2}"},
        {"<own:a><own:Thing own:x='1'/></own:a>", "a={type=<http://example.org/own/Thing> x=1}"},
        {"<own:a><rdf:Bag/></own:a>", "a=Bag[]"},
        {"<own:a><rdf:Seq><rdf:_1>p</rdf:_1><rdf:li own:x='1'/>"
         "<rdf:li><rdf:Bag><rdf:li>q</rdf:li></rdf:Bag></rdf:li></rdf:Seq></own:a>",
         "a=Seq[p {x=1} Bag[q]]"},
        {"<own:a><rdf:Alt><rdf:li xml:lang='x-default'>Sea</rdf:li><rdf:li "
         "xml:lang='de'>See</rdf:li></rdf:Alt>"
         "</own:a>",
         "a=Alt[Sea(lang=x-default) See(lang=de)]"},
        {"<own:a rdf:value='v' own:q='1'/>", "a=v(q=1)"},
        {"<own:a rdf:resource='u' own:q='1'/>", "a=<u>(q=1)"},
        {"<own:a xml:lang='en' rdf:parseType='Resource'><own:q own:x='1'/>"
         "<rdf:value><rdf:Seq><rdf:li>p</rdf:li></rdf:Seq></rdf:value></own:a>",
         "a=Seq[p(lang=en)](lang=en q={x=1(lang=en)})"},
        {"<own:a>same</own:a><own:a>same</own:a>", "a=same"},
    };
    for (const auto& [properties, outline] : cases) {
        const TXMPMeta meta = Parse(MakePacket(properties));
        EXPECT_EQ(Outline(meta), outline);
        // The second reading tests the writer. The carriage return in the first case shows why it
        // matters: an XML parser turns a literal one before a newline into the newline alone, so
        // it must be written as a character reference.
        EXPECT_EQ(Outline(Parse(meta.SerializeToBuffer())), outline);
    }
}

TEST(Rdf, DescriptionsAreJoinedAndPrefixesMeanNothing)
{
    const std::string dublinCore(dc::kNamespace.uri);
    // The usual prefix "dc" is bound to a foreign namespace here and the real one to "zz", while
    // "p" stands for two namespaces. Lookups must go by URI, so each of the five values stays
    // apart.
    const std::string packet =
        Parse(BareRdf("<r:Description r:about='urn:me' xmlns:zz='" + dublinCore + "' zz:format='mine'/>" +
                      "<r:Description xmlns:dc='urn:impostor' dc:format='theirs'/>"
                      "<r:Description xmlns:p='urn:one' p:a='1'><b xmlns='urn:default'>2</b></r:Description>"
                      "<r:Description xmlns:p='urn:two' p:a='3'/>"))
            .SerializeToBuffer();

    const TXMPMeta meta = Parse(packet);
    EXPECT_EQ(meta.GetProperty(dc::kFormat), "mine");
    EXPECT_EQ(meta.GetProperty({{"urn:impostor"}, "format"}), "theirs");
    EXPECT_EQ(meta.GetProperty({{"urn:one"}, "a"}), "1");
    EXPECT_EQ(meta.GetProperty({{"urn:default"}, "b"}), "2");
    EXPECT_EQ(meta.GetProperty({{"urn:two"}, "a"}), "3");
    // In the written packet "dc" goes back to its own namespace, the first user of "p" keeps it,
    // and the rdf:about value found on one description is still there.
    EXPECT_THAT(packet, AllOf(HasSubstr(" dc:format=\"mine"), HasSubstr(" p:a=\"1"), HasSubstr("urn:me")));
}

TEST(Rdf, EachOfManyNamespacesIsDeclaredOnceWithAPrefixOfItsOwnWhateverItCameWith)
{
    // Prefixes that repeat, that a made-up one would take, and that belong to another namespace.
    const std::string given[] = {"q", "ns", "p", "dc"};
    std::string properties;
    for (int i = 0; i < 3000; ++i) {
        // The prefixes take turns: 4 gives "q", 5 gives "ns2", 6 gives "p" and 7 gives "dc".
        const std::string prefix = given[i % 4] + (i % 4 == 1 ? std::to_string(i / 2) : "");
        properties += "<" + prefix + ":v xmlns:" + prefix + "='urn:n" + std::to_string(i) + "'>" +
                      std::to_string(i) + "</" + prefix + ":v>";
    }
    const std::string packet = Parse(MakePacket(properties)).SerializeToBuffer();

    const TXMPMeta meta = Parse(packet);
    for (int i = 0; i < 3000; ++i)
        ASSERT_EQ(meta.GetProperty({{"urn:n" + std::to_string(i)}, "v"}), std::to_string(i));
    std::set<std::string> prefixes;
    std::size_t declarations = 0;
    for (std::size_t at = packet.find(" xmlns:"); at != std::string::npos;
         at = packet.find(" xmlns:", at + 1)) {
        ++declarations;
        // The 7 characters skipped are " xmlns:", and the prefix runs from there to the equals
        // sign.
        prefixes.insert(packet.substr(at + 7, packet.find('=', at) - at - 7));
    }
    EXPECT_EQ(declarations, 3000 + 2); // and those of the wrapper and of RDF
    EXPECT_EQ(prefixes.size(), declarations);
    // Though every fourth property arrived with "dc", no namespace here is Dublin Core's, so the
    // prefix may not be given away.
    EXPECT_FALSE(prefixes.contains("dc"));
    // A reader holds all the declarations of an element at once: the description's are those of the fields
    // that it holds as attributes, and each other property declares its own.
    const std::size_t description = packet.find("<rdf:Description");
    const std::string_view tag(packet.data() + description, packet.find('>', description) - description);
    std::size_t onTheDescription = 0;
    for (std::size_t at = tag.find(" xmlns:"); at != std::string::npos; at = tag.find(" xmlns:", at + 1))
        ++onTheDescription;
    // With one namespace per property, 64 properties are attributes of the description, and the
    // other 2,936 are elements that carry their own declaration.
    EXPECT_EQ(onTheDescription, 64u);
}

TEST(Rdf, PaddingIsIgnoredAndNothingIsAnEmptyPacket)
{
    const std::string packet = MakePacket("<own:a>1</own:a>");
    std::string utf16;
    // Each ASCII character followed by a zero byte is little-endian UTF-16; the two added blanks
    // are padding in that encoding.
    for (const char character : packet + "  ")
        utf16.append({character, '\0'});

    for (const std::string& padded : {packet + '\0', packet + " \n\0\0"s, utf16})
        EXPECT_EQ(Outline(Parse(padded)), "a=1");
    // No bytes at all, a zero byte, blanks, RDF without a description and a written empty object
    // must all parse to no properties without an error.
    for (const std::string& empty : {""s, "\0"s, " \n"s, BareRdf(""), TXMPMeta().SerializeToBuffer()})
        EXPECT_EQ(Outline(Parse(empty)), "");
}

TEST(Rdf, MalformedInputIsRefused)
{
    // Some of these are well-formed XML that a packet still may not contain: another root element,
    // a document type, stray text, parseType Literal, or a repeated property whose values differ.
    // Others break XML itself, such as the packet cut after 200 characters.
    const std::string packets[] = {
        "not XML",
        "<html/>",
        MakePacket("<own:a>1</own:a>").substr(0, 200),
        "<!DOCTYPE x [<!ENTITY e 'e'>]>" + MakePacket(""),
        MakePacket("<undeclared:a/>"),
        MakePacket("<a>no namespace</a>"),
        MakePacket("stray text"),
        MakePacket("<own:a>1</own:a><own:a>2</own:a>"),
        MakePacket("<own:a><rdf:Bag/><rdf:Bag/></own:a>"),
        MakePacket("<own:a><rdf:Bag><own:b/></rdf:Bag></own:a>"),
        MakePacket("<own:a rdf:parseType='Literal'><b/></own:a>"),
        MakePacket("<rdf:li>outside an array</rdf:li>"),
        MakePacket(Nested(100)),
    };
    for (const std::string& packet : packets)
        EXPECT_THROW(Parse(packet), XMP_Error) << packet;
    // The same structure at 50 levels is accepted, so the 100 levels above are refused for their
    // depth and not for their form.
    EXPECT_NO_THROW(Parse(MakePacket(Nested(50))));
}

TEST(Rdf, ARefusalQuotesNoMoreThanTheStartOfALongName)
{
    // The "é" takes two bytes in UTF-8, the 64th and 65th of the name without its prefix. A cut
    // after 64 bytes would split it, so the message has to stop at the 63 letters before it.
    const std::string name = "own:" + std::string(63, 'n') + "\u00E9" + std::string(100'000, 'n');
    try {
        Parse(MakePacket("<" + name + ">1</" + name + "><" + name + ">2</" + name + ">"));
        ADD_FAILURE() << "read";
    } catch (const XMP_Error& inError) {
        EXPECT_EQ(inError.what(), "The packet's \"" + std::string(63, 'n') + "...\" has two values"s);
    }
}

TEST(Rdf, ALanguageThatALeafInheritsAddsNoLevelOfNesting)
{
    // 63 structs and a leaf are as deep as a packet may go.
    const auto nested = [](int inStructs, std::string_view inOutermostAttribute) {
        std::string value = "<own:leaf>deepest</own:leaf>";
        for (int level = 0; level < inStructs; ++level) {
            // The string grows from the inside out, so the last pass makes the outermost struct,
            // which alone gets the attribute.
            const std::string_view attribute = level + 1 == inStructs ? inOutermostAttribute : "";
            value = "<own:s rdf:parseType='Resource' " + std::string(attribute) + ">" + value + "</own:s>";
        }
        return MakePacket(value);
    };
    for (const std::string_view language : {"", "xml:lang='de'"}) {
        SCOPED_TRACE(language);
        const TXMPMeta meta = Parse(nested(63, language));
        const std::string leaf = language.empty() ? "leaf=deepest" : "leaf=deepest(lang=de)";
        EXPECT_THAT(Outline(meta), HasSubstr(leaf));
        // The leaf carries the language as a qualifier after reading. Writing and reading it again
        // at the greatest depth shows that the qualifier costs no level there either, while one
        // more struct is refused with or without it.
        EXPECT_THAT(Outline(Parse(meta.SerializeToBuffer())), HasSubstr(leaf));
        EXPECT_THROW(Parse(nested(64, language)), XMP_Error);
    }
}

/// ASCII text in code units of inUnitSize bytes.
std::string InUnits(std::string_view inText, std::size_t inUnitSize, bool inIsBigEndian)
{
    std::string units;
    for (const char character : inText) {
        std::string unit(inUnitSize, '\0');
        // The character goes into the last byte of a big-endian unit and the first of a
        // little-endian one; the zeros around it are what a reader can tell the encoding by. This
        // holds for ASCII alone.
        unit[inIsBigEndian ? inUnitSize - 1 : 0] = character;
        units += unit;
    }
    return units;
}

TEST(Rdf, EachEncodingIsToldWithoutAByteOrderMarkAlsoAfterABlank)
{
    const std::string packet = MakePacket("<own:a>1</own:a>");
    // The blanks put one or four units ahead of the packet, so its first bytes are not yet markup.
    // With units of one byte, both byte orders give the same text.
    for (const std::string_view before : {"", "\n", " \r\n\t"}) {
        for (const std::size_t unitSize : {1, 2, 4}) {
            for (const bool isBigEndian : {false, true}) {
                SCOPED_TRACE(testing::Message() << unitSize << isBigEndian << before.size());
                const std::string encoded =
                    InUnits(std::string(before) + packet + "\n", unitSize, isBigEndian);
                EXPECT_EQ(Outline(Parse(encoded)), "a=1");
            }
        }
    }
}

TEST(Rdf, ALongListKeepsEveryPropertyAndFindsRepeatsAnywhere)
{
    constexpr int kCount = 20'000; // the list moves to more room several times
    std::string properties;
    std::string outline;
    for (int i = 0; i < kCount; ++i) {
        const std::string number = std::to_string(i);
        properties += "<own:p" + number + ">" + number + "</own:p" + number + ">";
        outline += (i ? " p" : "p") + number + "=" + number;
    }

    // Repeats of the first properties arrive after 20,000 others. An equal value must merge
    // without changing the order, and a different one must be refused.
    EXPECT_EQ(Outline(Parse(MakePacket(properties + "<own:p0>0</own:p0>"))), outline);
    EXPECT_THROW(Parse(MakePacket(properties + "<own:p1>other</own:p1>")), XMP_Error);
}

TEST(Rdf, ALongListKeepsTheOrderOfEachDescriptionAndEndsWithTheRoomItNeeds)
{
    // More than one piece of a list that grows, in each form of a field or item, and no more attributes than
    // an element may have.
    constexpr int kCount = 8'000;
    std::string attributes;
    std::string elements;
    std::string items;
    std::string fieldOutline;
    std::string itemOutline;
    for (int i = 0; i < kCount; ++i) {
        const std::string number = std::to_string(i);
        attributes += " own:a" + number + "='" + number + "'";
        elements += "<own:e" + number + ">" + number + "</own:e" + number + ">";
        items += "<rdf:li>" + number + "</rdf:li>";
        fieldOutline += " a" + number + "=" + number;
        itemOutline += (i ? " " : "") + number;
    }
    for (int i = 0; i < kCount; ++i)
        fieldOutline += " e" + std::to_string(i) + "=" + std::to_string(i);
    const std::string spaces =
        " xmlns:rdf='"s.append(rdf::kNamespace.uri).append("' xmlns:own='http://example.org/own/'");
    const TXMPMeta meta = Parse(BareRdf(
        "<rdf:Description" + spaces + attributes + ">" + elements + "</rdf:Description><rdf:Description" +
        spaces + " own:b='1'><own:s><rdf:Seq>" + items + "</rdf:Seq></own:s></rdf:Description>"));

    // Attributes come before elements within a description, and the first description before the
    // second.
    EXPECT_EQ(Outline(meta), fieldOutline.substr(1) + " b=1 s=Seq[" + itemOutline + "]");
    const Node& root = meta.GetRoot();
    // The root has 16,002 children, so it may have room for at most 16,252; the list of 8,000
    // items below may have room for 8,125. Spare room left over from growing must therefore be
    // given back.
    EXPECT_LE(root.children.capacity(), root.children.size() * 65 / 64);
    const Node* const list = root.Find({{"http://example.org/own/", "own"}, "s"});
    ASSERT_NE(list, nullptr);
    EXPECT_LE(list->children.capacity(), list->children.size() * 65 / 64);
}

TEST(Rdf, TextThatXmlCannotHoldDoesNotSpoilThePacket)
{
    TXMPMeta meta;
    // XML 1.0 does not allow the character 1, and the byte FF does not occur in UTF-8. Each
    // becomes one U+FFFD in the written packet while the letters around them stay. The "z" is no
    // hexadecimal digit, so it ends the escape.
    meta.SetProperty(dc::kFormat, "a\x01\xFFz");
    EXPECT_EQ(Parse(meta.SerializeToBuffer()).GetProperty(dc::kFormat), "a\uFFFD\uFFFDz");
}

} // namespace
} // namespace VantrelXMP
