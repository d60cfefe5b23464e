#include "RdfReader.h"

#include "Element.h"
#include "RdfSyntax.h"
#include "UTF32.h"

#include <host/foundation/Xml.h>
#include <host/xmp/Error.h>

#include <algorithm>
#include <map>
#include <utility>

namespace VantrelXMP {
namespace {

using namespace std::string_view_literals;
using Kind = Node::Kind;

/// A pantry entry is a document of its own, and is bounded as one: a packet that is made an ingredient of
/// another goes two levels deeper, into the pantry, and must still be read. The whole packet is bounded too.
constexpr int kMaxNesting = 64;
constexpr int kMaxNestingInPacket = 80;
static_assert(kMaxNestingInPacket >= kMaxNesting + 2);

/// A level takes up to three elements when written, and what we write must stay within the XML reader's
/// depth.
static_assert(3 + 3 * kMaxNestingInPacket <= tzacore::xml::kMaxDepth);

constexpr std::string_view kBlanks = " \t\r\n";

Node ReadProperty(Element inElement);

[[noreturn]] void Refuse(const Name& inName, std::string_view inFault)
{
    throw XMP_Error("The packet's \"" + std::string(inName.local) + "\" " + std::string(inFault));
}

bool IsRdf(const Name& inName)
{
    return inName.space.uri == rdf::kNamespace.uri;
}

/// False for the names that only steer RDF or XML, and for those without a namespace.
bool IsData(const Name& inName)
{
    if (IsRdf(inName))
        return inName == rdf::kValue || inName == rdf::kType;
    return inName.space.uri == xml::kNamespace.uri ? inName == xml::kLang : !inName.space.uri.empty();
}

bool IsItem(const Name& inName)
{
    return inName == rdf::kLi || (IsRdf(inName) && inName.local.starts_with('_'));
}

const std::string* FindAttribute(const Element& inElement, const Name& inName)
{
    for (const Element& attribute : inElement.attributes) {
        if (attribute.name.Get() == inName)
            return &attribute.text;
    }
    return nullptr;
}

bool HasText(const Element& inElement)
{
    return inElement.text.find_first_not_of(kBlanks) != std::string::npos;
}

void RequireNoText(const Element& inElement)
{
    if (HasText(inElement))
        Refuse(inElement.name.Get(), "holds stray text");
}

bool AreEqual(const Node& inLeft, const Node& inRight)
{
    return inLeft.name.Get() == inRight.name.Get() && inLeft.kind == inRight.kind &&
           inLeft.text == inRight.text && std::ranges::equal(inLeft.children, inRight.children, AreEqual) &&
           std::ranges::equal(inLeft.qualifiers, inRight.qualifiers, AreEqual);
}

/// Saying a thing twice is harmless, but of two different values neither may be dropped.
void DropRepeats(std::vector<Node>& ioNodes)
{
    std::map<Name, std::size_t> positions;
    std::vector<Node> unique;
    unique.reserve(ioNodes.size());
    for (Node& node : ioNodes) {
        const auto [position, isNew] = positions.emplace(node.name.Get(), unique.size());
        if (isNew)
            unique.push_back(std::move(node));
        else if (!AreEqual(node, unique[position->second]))
            Refuse(node.name.Get(), "has two values");
    }
    ioNodes = std::move(unique);
}

bool HasLanguage(const Node& inNode)
{
    return std::ranges::any_of(inNode.qualifiers,
                               [](const Node& inQualifier) { return inQualifier.name.Get() == xml::kLang; });
}

/// In RDF, a literal is in the language of the nearest element around it that names one.
void GiveLanguage(Node& ioNode, std::string_view inLanguage)
{
    if (ioNode.kind == Kind::kText && !inLanguage.empty() && !HasLanguage(ioNode))
        ioNode.qualifiers.emplace(ioNode.qualifiers.begin(), xml::kLang, Kind::kText,
                                  std::string(inLanguage));
}

/// xml:lang qualifies the element's value; any other attribute is one of its fields.
void TakeAttributes(Element& ioElement, Node& ioNode)
{
    for (Element& attribute : ioElement.attributes) {
        const Name name = attribute.name.Get();
        if (name == xml::kLang) {
            ioNode.qualifiers.emplace_back(attribute.name, Kind::kText, std::move(attribute.text));
        } else if (IsData(name)) {
            GiveLanguage(ioNode.children.emplace_back(attribute.name, Kind::kText, std::move(attribute.text)),
                         ioElement.language);
        }
    }
}

void TakeFields(Element& ioElement, Node& ioStruct)
{
    RequireNoText(ioElement);
    for (Element& child : ioElement.children) {
        if (!IsData(child.name.Get()))
            Refuse(child.name.Get(), "cannot name a property");
        ioStruct.children.push_back(ReadProperty(std::move(child)));
    }
}

void TakeItems(Element& ioElement, Node& ioArray)
{
    RequireNoText(ioElement);
    const SharedName itemName(rdf::kLi);
    ioArray.children.reserve(ioElement.children.size());
    for (Element& child : ioElement.children) {
        if (!IsItem(child.name.Get()))
            Refuse(child.name.Get(), "is no array item");
        child.name = itemName;
        ioArray.children.push_back(ReadProperty(std::move(child)));
    }
}

/// An rdf:Description, or a typed node: one that has its rdf:type in place of that name.
void TakeDescription(Element& ioElement, Node& ioStruct)
{
    if (const Name type = ioElement.name.Get(); type != rdf::kDescription) {
        if (IsRdf(type) || !IsData(type))
            Refuse(type, "stands where a description should");
        ioStruct.children.emplace_back(rdf::kType, Kind::kURI,
                                       std::string(type.space.uri).append(type.local));
    }
    TakeAttributes(ioElement, ioStruct);
    TakeFields(ioElement, ioStruct);
}

/// The one element inside a property: an array or a description.
void TakeNestedValue(Element& ioProperty, Node& ioNode)
{
    RequireNoText(ioProperty);
    if (ioProperty.children.size() != 1 || !ioNode.children.empty())
        Refuse(ioProperty.name.Get(), "has more than one value");
    Element& value = ioProperty.children.front();
    if (const std::optional<Kind> kind = ArrayKindOf(value.name.Get())) {
        ioNode.kind = *kind;
        TakeItems(value, ioNode);
    } else {
        TakeDescription(value, ioNode);
    }
}

/// Makes qualifiers of the fields that were read so far.
Node Qualify(Node inValue, Node inFields)
{
    inValue.name = inFields.name;
    std::ranges::move(inFields.qualifiers, std::back_inserter(inValue.qualifiers));
    std::ranges::move(inFields.children, std::back_inserter(inValue.qualifiers));
    DropRepeats(inValue.qualifiers);
    return inValue;
}

/// A struct with the field rdf:value is how RDF spells that value with qualifiers.
Node FinishStruct(Node inStruct)
{
    DropRepeats(inStruct.children);
    DropRepeats(inStruct.qualifiers);
    Node* const found = inStruct.Find(rdf::kValue);
    if (!found)
        return inStruct;
    Node value = std::exchange(*found, Node(found->name, Kind::kText));
    inStruct.Remove(rdf::kValue);
    return Qualify(std::move(value), std::move(inStruct));
}

Node ReadSimpleValue(Element& ioElement, Node inAttributes)
{
    if (inAttributes.Find(rdf::kValue))
        Refuse(ioElement.name.Get(), "has more than one value");
    const std::string* const uri = FindAttribute(ioElement, rdf::kResource);
    if (uri)
        RequireNoText(ioElement);
    Node value = Qualify(uri ? Node(ioElement.name, Kind::kURI, *uri)
                             : Node(ioElement.name, Kind::kText, std::move(ioElement.text)),
                         std::move(inAttributes));
    GiveLanguage(value, ioElement.language);
    return value;
}

/// Takes the element by value, so that its memory is free for the next node.
Node ReadProperty(Element inElement)
{
    Node node(inElement.name, Kind::kStruct);
    TakeAttributes(inElement, node);
    if (const std::string* const parseType = FindAttribute(inElement, rdf::kParseType)) {
        if (*parseType != kResourceParseType)
            Refuse(inElement.name.Get(), "has a parse type that XMP does not allow");
        TakeFields(inElement, node);
    } else if (!inElement.children.empty()) {
        TakeNestedValue(inElement, node);
    } else if (node.children.empty() || HasText(inElement) || FindAttribute(inElement, rdf::kResource)) {
        return ReadSimpleValue(inElement, std::move(node));
    }
    if (node.IsArray())
        return node;
    return FinishStruct(std::move(node));
}

/// inLevel counts within the document, inPacketLevel from the packet's root.
void RequireSaneNesting(const std::vector<Node>& inNodes, int inLevel = 1, int inPacketLevel = 1)
{
    for (const Node& node : inNodes) {
        if (inLevel > kMaxNesting || inPacketLevel > kMaxNestingInPacket)
            Refuse(node.name.Get(), "is nested too deeply");
        if (inLevel == 1 && node.name.Get() == xmpMM::kPantry && node.IsArray()) {
            for (const Node& entry : node.children) {
                RequireSaneNesting(entry.children, 1, inPacketLevel + 2);
                RequireSaneNesting(entry.qualifiers, 1, inPacketLevel + 2);
            }
        } else {
            RequireSaneNesting(node.children, inLevel + 1, inPacketLevel + 1);
        }
        RequireSaneNesting(node.qualifiers, inLevel + 1, inPacketLevel + 1);
    }
}

Element* FindRdfElement(Element& inElement)
{
    if (inElement.name.Get() == rdf::kRDF)
        return &inElement;
    for (Element& child : inElement.children) {
        if (Element* const found = FindRdfElement(child))
            return found;
    }
    return nullptr;
}

Description ReadDescriptions(Element& ioRdf)
{
    RequireNoText(ioRdf);
    Node root(rdf::kDescription, Kind::kStruct);
    std::string about;
    for (Element& description : ioRdf.children) {
        if (const std::string* const uri = FindAttribute(description, rdf::kAbout); uri && about.empty())
            about = *uri;
        TakeDescription(description, root);
    }
    DropRepeats(root.children);
    RequireSaneNesting(root.children);
    return {std::move(about), std::move(root.children)};
}

/// Files pad a packet with blanks, and callers end it with a NUL. In UTF-16 those bytes are halves of
/// characters.
std::string_view WithoutPadding(std::string_view inPacket)
{
    const std::size_t last = inPacket.find_last_not_of(" \t\r\n\0"sv);
    if (last == std::string_view::npos)
        return {};
    const bool isLittleEndianUTF16 = inPacket.starts_with("<\0"sv) || inPacket.starts_with("\xFF\xFE");
    return inPacket.substr(0, last + (isLittleEndianUTF16 ? 2 : 1));
}

} // namespace

Description ReadRdf(std::string_view inPacket)
{
    const std::optional<std::string> converted = ConvertFromUTF32(inPacket);
    const std::string_view document = WithoutPadding(converted ? *converted : inPacket);
    if (document.empty())
        return {};
    Element root = ReadElements(document, converted.has_value());
    if (Element* const rdf = FindRdfElement(root))
        return ReadDescriptions(*rdf);
    if (root.name.Get().space.uri != kWrapperNamespace.uri)
        throw XMP_Error("The packet holds no RDF");
    return {};
}

} // namespace VantrelXMP
