/*
 * Turns the text of an XML document into a tree of Elements. The parser calls TreeBuilder in
 * document order; the builder keeps the elements that are still open on a stack, and each one that
 * ends moves into the children of the one below it. The root never leaves the stack, so it is what
 * TakeRoot hands over once the parse has succeeded.
 */
#include "Element.h"

#include <host/foundation/Xml.h>
#include <host/xmp/Error.h>
#include <host/xmp/Vocabulary.h>

#include <map>

namespace VantrelXMP {
namespace {

namespace sax = tzacore::xml;

/// Each name keeps a copy of its URI, so a small packet could otherwise claim a great deal of memory.
constexpr std::size_t kLongestNamespaceURI = 1024;

bool IsLanguage(const sax::Name& inName)
{
    return inName.local == xml::kLang.local && inName.namespaceURI == xml::kLang.space.uri;
}

class TreeBuilder : public sax::AbstractParseHandler
{
public:
    void StartElement(const sax::Name& inName, std::span<const sax::Attribute> inAttributes) override
    {
        Element& element = mOpen.emplace_back(Element{Share(inName)});
        // The parent is looked up by index only now, since adding the element may have moved the
        // stack's storage.
        if (mOpen.size() > 1)
            element.language = mOpen[mOpen.size() - 2].language;
        element.attributes.reserve(inAttributes.size());
        for (const sax::Attribute& attribute : inAttributes) {
            element.attributes.push_back({Share(attribute.name), std::string(attribute.value)});
            // An empty xml:lang also replaces the inherited language, so below it no language is
            // in force.
            if (IsLanguage(attribute.name))
                element.language = attribute.value;
        }
    }

    void EndElement(const sax::Name&) override
    {
        if (mOpen.size() == 1)
            return;
        mOpen[mOpen.size() - 2].children.push_back(std::move(mOpen.back()));
        mOpen.pop_back();
    }

    // Pieces are joined whatever stands between them: "a<b/>c" gives the outer element the text
    // "ac".
    void Characters(std::string_view inText) override { mOpen.back().text += inText; }

    Element TakeRoot() { return std::move(mOpen.front()); }

private:
    SharedName Share(const sax::Name& inName)
    {
        if (inName.namespaceURI.size() > kLongestNamespaceURI)
            throw XMP_Error("A namespace URI is too long");
        const Name name{{inName.namespaceURI, inName.prefix}, inName.local};
        if (const auto known = mNames.find(name); known != mNames.end())
            return known->second;
        // The map's key must refer to the texts that the SharedName holds, not to the parser's,
        // which the map would outlive.
        const SharedName shared(name);
        mNames.emplace(shared.Get(), shared);
        return shared;
    }

    std::vector<Element> mOpen;
    std::map<Name, SharedName> mNames;
};

} // namespace

Element ReadElements(std::string_view inDocument, bool inIsConvertedToUTF8)
{
    TreeBuilder builder;
    if (!sax::Parse(inDocument, builder, sax::Namespaces::kProcessed,
                    inIsConvertedToUTF8 ? sax::Encoding::kUTF8 : sax::Encoding::kDeclared))
        throw XMP_Error("The packet is not well-formed XML");
    return builder.TakeRoot();
}

} // namespace VantrelXMP
