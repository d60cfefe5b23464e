#include "Element.h"

#include <host/foundation/Xml.h>
#include <host/xmp/Error.h>

#include <map>

namespace VantrelXMP {
namespace {

namespace xml = tzacore::xml;

/// Each name keeps a copy of its URI, so a small packet could otherwise claim a great deal of memory.
constexpr std::size_t kLongestNamespaceURI = 1024;

class TreeBuilder : public xml::AbstractParseHandler
{
public:
    void StartElement(const xml::Name& inName, std::span<const xml::Attribute> inAttributes) override
    {
        mOpen.push_back({Share(inName)});
        mOpen.back().attributes.reserve(inAttributes.size());
        for (const xml::Attribute& attribute : inAttributes)
            mOpen.back().attributes.push_back({Share(attribute.name), std::string(attribute.value)});
    }

    void EndElement(const xml::Name&) override
    {
        if (mOpen.size() == 1)
            return;
        mOpen[mOpen.size() - 2].children.push_back(std::move(mOpen.back()));
        mOpen.pop_back();
    }

    void Characters(std::string_view inText) override { mOpen.back().text += inText; }

    Element TakeRoot() { return std::move(mOpen.front()); }

private:
    SharedName Share(const xml::Name& inName)
    {
        if (inName.namespaceURI.size() > kLongestNamespaceURI)
            throw XMP_Error("A namespace URI is too long");
        const Name name{{inName.namespaceURI, inName.prefix}, inName.local};
        if (const auto known = mNames.find(name); known != mNames.end())
            return known->second;
        const SharedName shared(name);
        mNames.emplace(shared.Get(), shared);
        return shared;
    }

    std::vector<Element> mOpen;
    std::map<Name, SharedName> mNames;
};

} // namespace

Element ReadElements(std::string_view inDocument)
{
    TreeBuilder builder;
    if (!xml::Parse(inDocument, builder, xml::Namespaces::kProcessed))
        throw XMP_Error("The packet is not well-formed XML");
    return builder.TakeRoot();
}

} // namespace VantrelXMP
