#include "RdfNodes.h"

#include "NameHash.h"

#include <host/foundation/Xml.h>
#include <host/xmp/Error.h>
#include <host/xmp/Vocabulary.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <utility>

namespace VantrelXMP {
namespace {

using Kind = Node::Kind;

/// A pantry entry is a document of its own, and is bounded as one: a packet that is made an ingredient of
/// another goes two levels deeper, into the pantry, and must still be read. The whole packet is bounded too.
constexpr int kMaxNesting = 64;
constexpr int kMaxNestingInPacket = 80;
static_assert(kMaxNestingInPacket >= kMaxNesting + 2);

/// A level takes up to three elements when written, and what we write must stay within the XML reader's
/// depth.
static_assert(3 + 3 * kMaxNestingInPacket <= tzacore::xml::kMaxDepth);

bool AreEqual(const Node& inLeft, const Node& inRight)
{
    return inLeft.name.Get() == inRight.name.Get() && inLeft.kind == inRight.kind &&
           inLeft.text == inRight.text && std::ranges::equal(inLeft.children, inRight.children, AreEqual) &&
           std::ranges::equal(inLeft.qualifiers, inRight.qualifiers, AreEqual);
}

bool HasLanguage(const Node& inNode)
{
    return std::ranges::any_of(inNode.qualifiers,
                               [](const Node& inQualifier) { return inQualifier.name.Get() == xml::kLang; });
}

/// A language is written as an attribute of what it qualifies, so it adds no level, and one that is inherited
/// must not cost a packet that would be read without it.
bool IsLanguage(const Node& inNode)
{
    return inNode.name.Get() == xml::kLang && inNode.children.empty() && inNode.qualifiers.empty();
}

/// inLevel counts within the document, inPacketLevel from the packet's root.
void RequireSaneNesting(std::span<const Node> inNodes, int inLevel, int inPacketLevel)
{
    for (const Node& node : inNodes) {
        if ((inLevel > kMaxNesting || inPacketLevel > kMaxNestingInPacket) && !IsLanguage(node))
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

} // namespace

/// An open table of the positions of the nodes kept so far, which are moved forward over those dropped. Each
/// entry keeps part of its name's hash, so that a node is compared only with those that it may repeat: the
/// others lie anywhere in a long list.
void DropRepeats(NodeList& ioNodes)
{
    if (ioNodes.size() < 2)
        return;
    struct Entry
    {
        std::uint32_t position;
        std::uint32_t hash;
    };
    constexpr auto kEmpty = static_cast<std::uint32_t>(-1); // a packet holds far fewer nodes than that
    std::vector<Entry> table(std::bit_ceil(2 * ioNodes.size()), Entry{kEmpty, 0});
    const std::size_t mask = table.size() - 1;
    std::size_t kept = 0;
    for (Node& node : ioNodes) {
        const Name name = node.name.Get();
        const std::uint64_t hash = HashOf(name);
        const auto shortHash = static_cast<std::uint32_t>(hash >> 32);
        std::size_t slot = hash & mask;
        for (; table[slot].position != kEmpty &&
               (table[slot].hash != shortHash || ioNodes[table[slot].position].name.Get() != name);
             slot = (slot + 1) & mask) {
        }
        if (table[slot].position != kEmpty) {
            if (!AreEqual(node, ioNodes[table[slot].position]))
                Refuse(name, "has two values");
            continue;
        }
        table[slot] = {static_cast<std::uint32_t>(kept), shortHash};
        if (&ioNodes[kept] != &node)
            ioNodes[kept] = std::move(node);
        ++kept;
    }
    ioNodes.erase(ioNodes.begin() + kept, ioNodes.end());
}

void Refuse(const Name& inName, std::string_view inFault)
{
    // The message goes to the log, and a name may be as long as the packet.
    constexpr std::size_t kLongestQuote = 64;
    std::string_view name = inName.local;
    if (name.size() > kLongestQuote) {
        std::size_t end = kLongestQuote;
        while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80)
            --end; // within a character
        name = name.substr(0, end);
    }
    throw XMP_Error("The packet's \"" + std::string(name) +
                    (name.size() < inName.local.size() ? "...\" " : "\" ") + std::string(inFault));
}

bool IsRdf(const Name& inName)
{
    return inName.space.uri == rdf::kNamespace.uri;
}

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

void GiveLanguage(Node& ioNode, std::string_view inLanguage)
{
    if (ioNode.kind == Kind::kText && !inLanguage.empty() && !HasLanguage(ioNode))
        ioNode.qualifiers.emplace(ioNode.qualifiers.begin(), xml::kLang, Kind::kText,
                                  std::string(inLanguage));
}

Node Qualify(Node inValue, Node inFields)
{
    inValue.name = inFields.name;
    std::ranges::move(inFields.qualifiers, std::back_inserter(inValue.qualifiers));
    std::ranges::move(inFields.children, std::back_inserter(inValue.qualifiers));
    DropRepeats(inValue.qualifiers);
    return inValue;
}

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

void RequireSaneNesting(std::span<const Node> inProperties)
{
    RequireSaneNesting(inProperties, 1, 1);
}

} // namespace VantrelXMP
