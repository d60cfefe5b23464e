#include "RdfReader.h"

#include "Gathering.h"
#include "NameHash.h"
#include "RdfNodes.h"
#include "RdfSyntax.h"
#include "UTF32.h"

#include <host/foundation/Xml.h>
#include <host/xmp/Error.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <iterator>

namespace VantrelXMP {
namespace {

namespace sax = tzacore::xml;
using namespace std::string_view_literals;
using Kind = Node::Kind;

/// Each distinct namespace would otherwise keep a copy of its URI.
constexpr std::size_t kLongestNamespaceURI = 1024;

constexpr std::string_view kBlanks = " \t\r\n";

bool IsBlank(std::string_view inText)
{
    return inText.find_first_not_of(kBlanks) == std::string_view::npos;
}

Name NameOf(const sax::Name& inName)
{
    return {{inName.namespaceURI, inName.prefix}, inName.local};
}

const sax::Attribute* FindAttribute(std::span<const sax::Attribute> inAttributes, const Name& inName)
{
    const auto found = std::ranges::find_if(
        inAttributes, [&](const sax::Attribute& inAttribute) { return NameOf(inAttribute.name) == inName; });
    return found == inAttributes.end() ? nullptr : &*found;
}

/// Names that repeat share their texts, as do the names of one namespace. A name that a table of fixed size
/// has no room for gets texts of its own, so that the table does not grow with the number of distinct names.
class NameTable
{
public:
    SharedName Share(const sax::Name& inName)
    {
        if (inName.namespaceURI.size() > kLongestNamespaceURI)
            throw XMP_Error("A namespace URI is too long");
        const Name name = NameOf(inName);
        std::optional<SharedName>& known = mNames[HashOf(name) % kSize];
        if (known && known->Get() == name)
            return *known;
        std::optional<SharedName>& space = mSpaces[HashOf(name.space.uri) % kSize];
        if (space && space->Get().space.uri == name.space.uri)
            known.emplace(mPool, *space, name.local);
        else
            space = known.emplace(mPool, name);
        return *known;
    }

private:
    static constexpr std::size_t kSize = 4093;

    NamePool mPool; ///< which its names may outlive

    std::vector<std::optional<SharedName>> mNames = std::vector<std::optional<SharedName>>(kSize);
    std::vector<std::optional<SharedName>> mSpaces = std::vector<std::optional<SharedName>>(kSize);
};

/// What an open element stands for.
enum class Role
{
    kOutside,     ///< of rdf:RDF
    kRdf,         ///< whose elements describe the packet's root
    kDescription, ///< a node element: its fields or items go to the node of the property around it
    kProperty,
};

struct Frame
{
    Role role;
    SharedName name;
    std::string language;        ///< the xml:lang in force here, the element's own or one it inherits
    Gathering* target = nullptr; ///< of a description: where its fields or items go
    bool isArray = false;

    /// Of a property element.
    std::optional<Gathering>
        node; ///< its attributes as fields and qualifiers, then its fields or nested value
    std::string text;
    std::optional<std::string> resource;
    bool isResource = false; ///< its fields are elements of its own
    bool hasElements = false;
};

/// Builds the nodes while the XML is read, so that no tree of elements is held besides them.
class RdfBuilder : public sax::AbstractParseHandler
{
public:
    void StartElement(const sax::Name& inName, std::span<const sax::Attribute> inAttributes) override
    {
        Frame* const parent = mFrames.empty() ? nullptr : &mFrames.back();
        std::string language = parent ? parent->language : std::string();
        if (const auto* const own = FindAttribute(inAttributes, xml::kLang))
            language = own->value;

        if (!parent || parent->role == Role::kOutside) {
            if (!parent)
                mIsWrapped = inName.namespaceURI == kWrapperNamespace.uri;
            const bool isRdf = !mFoundRdf && NameOf(inName) == rdf::kRDF;
            mFoundRdf |= isRdf;
            mFrames.push_back(
                {isRdf ? Role::kRdf : Role::kOutside, mNames.Share(inName), std::move(language)});
            return;
        }
        switch (parent->role) {
        case Role::kRdf:
            if (ArrayKindOf(NameOf(inName)))
                Refuse(NameOf(inName), "stands where a description should");
            if (const auto* const about = FindAttribute(inAttributes, rdf::kAbout); about && mAbout.empty())
                mAbout = about->value;
            return StartDescription(inName, inAttributes, mRoot, std::move(language));
        case Role::kDescription:
            if (parent->isArray && !IsItem(NameOf(inName)))
                Refuse(NameOf(inName), "is no array item");
            if (!parent->isArray && !IsData(NameOf(inName)))
                Refuse(NameOf(inName), "cannot name a property");
            return StartProperty(parent->isArray ? mItemName : mNames.Share(inName), inAttributes,
                                 std::move(language));
        case Role::kProperty:
            TakeElement(*parent);
            if (parent->isResource) {
                if (!IsData(NameOf(inName)))
                    Refuse(NameOf(inName), "cannot name a property");
                return StartProperty(mNames.Share(inName), inAttributes, std::move(language));
            }
            return StartNestedValue(*parent, inName, inAttributes, std::move(language));
        case Role::kOutside:
            break;
        }
    }

    void EndElement(const sax::Name&) override
    {
        Frame frame = std::move(mFrames.back());
        mFrames.pop_back();
        if (frame.role != Role::kProperty)
            return;
        Node node = FinishProperty(frame);
        Frame& parent = mFrames.back();
        (parent.role == Role::kProperty ? *parent.node : *parent.target).Add(std::move(node));
    }

    void Characters(std::string_view inText) override
    {
        Frame& frame = mFrames.back();
        if (frame.role == Role::kProperty && !frame.hasElements)
            frame.text += inText;
        else if (frame.role != Role::kOutside && !IsBlank(inText))
            Refuse(frame.name.Get(), "holds stray text");
    }

    Description Finish() &&
    {
        if (!mFoundRdf) {
            if (!mIsWrapped)
                throw XMP_Error("The packet holds no RDF");
            return {};
        }
        Node root = std::move(mRoot).Finish();
        DropRepeats(root.children);
        RequireSaneNesting(root.children);
        return {std::move(mAbout), std::move(root.children)};
    }

private:
    /// An rdf:Description, a typed node (one that has its rdf:type in place of that name) or an array, whose
    /// fields or items go to ioNode.
    void StartDescription(const sax::Name& inName, std::span<const sax::Attribute> inAttributes,
                          Gathering& ioNode, std::string inLanguage)
    {
        Frame frame{Role::kDescription, mNames.Share(inName), std::move(inLanguage), &ioNode};
        if (const std::optional<Kind> kind = ArrayKindOf(NameOf(inName))) {
            ioNode.GetNode().kind = *kind;
            frame.isArray = true;
        } else {
            if (const Name type = NameOf(inName); type != rdf::kDescription) {
                if (IsRdf(type) || !IsData(type))
                    Refuse(type, "stands where a description should");
                ioNode.Add(Node(rdf::kType, Kind::kURI, std::string(type.space.uri).append(type.local)));
            }
            TakeAttributes(inAttributes, ioNode, frame.language);
        }
        mFrames.push_back(std::move(frame));
    }

    void StartProperty(SharedName inName, std::span<const sax::Attribute> inAttributes,
                       std::string inLanguage)
    {
        Frame frame{Role::kProperty, inName, std::move(inLanguage)};
        frame.node.emplace(Node(inName, Kind::kStruct));
        TakeAttributes(inAttributes, *frame.node, frame.language);
        if (const auto* const parseType = FindAttribute(inAttributes, rdf::kParseType)) {
            if (parseType->value != kResourceParseType)
                Refuse(frame.name.Get(), "has a parse type that XMP does not allow");
            frame.isResource = true;
        }
        if (const auto* const resource = FindAttribute(inAttributes, rdf::kResource))
            frame.resource.emplace(resource->value);
        mFrames.push_back(std::move(frame));
    }

    /// The one element inside a property: an array or a description.
    void StartNestedValue(Frame& ioProperty, const sax::Name& inName,
                          std::span<const sax::Attribute> inAttributes, std::string inLanguage)
    {
        if (ioProperty.hasElements || !ioProperty.node->GetNode().children.empty())
            Refuse(ioProperty.name.Get(), "has more than one value");
        ioProperty.hasElements = true;
        StartDescription(inName, inAttributes, *ioProperty.node, std::move(inLanguage));
    }

    /// A property's text must be blank once it holds an element. The first element is its nested value.
    void TakeElement(Frame& ioProperty)
    {
        if (!IsBlank(ioProperty.text))
            Refuse(ioProperty.name.Get(), "holds stray text");
        ioProperty.text.clear();
        if (ioProperty.isResource)
            ioProperty.hasElements = true;
    }

    /// xml:lang qualifies the element's value; any other attribute is one of its fields.
    void TakeAttributes(std::span<const sax::Attribute> inAttributes, Gathering& ioNode,
                        std::string_view inLanguage)
    {
        ioNode.Expect(inAttributes.size());
        for (const sax::Attribute& attribute : inAttributes) {
            const Name name = NameOf(attribute.name);
            if (name == xml::kLang) {
                ioNode.GetNode().qualifiers.emplace_back(mNames.Share(attribute.name), Kind::kText,
                                                         attribute.value);
            } else if (IsData(name)) {
                GiveLanguage(ioNode.Add(Node(mNames.Share(attribute.name), Kind::kText, attribute.value)),
                             inLanguage);
            }
        }
    }

    Node FinishProperty(Frame& ioFrame)
    {
        Node node = std::move(*ioFrame.node).Finish();
        if (ioFrame.isResource || ioFrame.hasElements) {
            if (!IsBlank(ioFrame.text))
                Refuse(ioFrame.name.Get(), "holds stray text");
            return node.IsArray() ? std::move(node) : FinishStruct(std::move(node));
        }
        if (!node.children.empty() && IsBlank(ioFrame.text) && !ioFrame.resource)
            return FinishStruct(std::move(node));

        if (node.Find(rdf::kValue))
            Refuse(ioFrame.name.Get(), "has more than one value");
        if (ioFrame.resource && !IsBlank(ioFrame.text))
            Refuse(ioFrame.name.Get(), "holds stray text");
        Node value = Qualify(ioFrame.resource ? Node(ioFrame.name, Kind::kURI, *ioFrame.resource)
                                              : Node(ioFrame.name, Kind::kText, ioFrame.text),
                             std::move(node));
        GiveLanguage(value, ioFrame.language);
        return value;
    }

    NameTable mNames;
    const SharedName mItemName{rdf::kLi};
    std::deque<Frame> mFrames; ///< open elements; a deque keeps the nodes in place while it grows
    Gathering mRoot{Node(rdf::kDescription, Kind::kStruct)};
    std::string mAbout;
    bool mFoundRdf = false;
    bool mIsWrapped = false;
};

/// Files pad a packet with blanks, and callers end it with a NUL. In UTF-16 those bytes are halves of
/// characters.
std::string_view WithoutPadding(std::string_view inPacket)
{
    const std::size_t last = inPacket.find_last_not_of(" \t\r\n\0"sv);
    if (last == std::string_view::npos)
        return {};
    const bool isLittleEndianUTF16 =
        inPacket.starts_with("\xFF\xFE") || OpensInUnits(inPacket, 2, /*inIsBigEndian=*/false);
    return inPacket.substr(0, last + (isLittleEndianUTF16 ? 2 : 1));
}

} // namespace

Description ReadRdf(std::string_view inPacket)
{
    const std::optional<std::string> converted = ConvertFromUTF32(inPacket);
    const std::string_view document = WithoutPadding(converted ? *converted : inPacket);
    if (document.empty())
        return {};
    RdfBuilder builder;
    std::string reason = "The packet is not well-formed XML";
    if (!sax::Parse(document, builder, sax::Namespaces::kProcessed,
                    converted ? sax::Encoding::kUTF8 : sax::Encoding::kDeclared, &reason))
        throw XMP_Error(reason);
    return std::move(builder).Finish();
}

} // namespace VantrelXMP
