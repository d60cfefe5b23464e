/*
 * Builds XMP packets as text, prints parsed metadata as one line, and checks files through
 * exiftool and ffmpeg. The builders nest: Marker makes an item for Track, Track makes one that can
 * go in a Bag, and MakePacket wraps the result with the namespace declarations for its prefixes.
 * Outline goes the other way, walking the node tree by mutual recursion of OutlineAll and
 * OutlineValue.
 */
#include "support/XMP.h"

#include "support/Command.h"
#include "support/Sandbox.h"

#include <sstream>

namespace Testing {
namespace {

using namespace VantrelXMP;

std::string Element(std::string_view inName, std::string_view inAttributes, std::string_view inContent)
{
    std::ostringstream text;
    text << '<' << inName << ' ' << inAttributes << '>' << inContent << "</" << inName << '>';
    return text.str();
}

// An empty value leaves the attribute out, and the blank at the end lets results be joined. The
// value goes in unescaped, so a single quote in it would end it early.
std::string Attribute(std::string_view inName, std::string_view inValue)
{
    return inValue.empty() ? "" : std::string(inName).append("='").append(inValue).append("' ");
}

std::string OutlineValue(const Node& inNode);

std::string OutlineAll(std::span<const Node> inNodes)
{
    std::string text;
    for (const Node& node : inNodes) {
        if (&node != &inNodes.front())
            text += ' ';
        // List items print bare, without a name: a Bag of the texts a and b gives Bag[a b], while
        // a struct's field gives name=value.
        if (const Name name = node.name.Get(); name != rdf::kLi)
            text.append(name.local).append("=");
        text += OutlineValue(node);
    }
    return text;
}

std::string OutlineValue(const Node& inNode)
{
    // Indexed by the number of the node's kind, so the rows must keep the order of that
    // enumeration.
    constexpr std::pair<const char*, const char*> kBracketsByKind[] = {
        {"", ""}, {"<", ">"}, {"{", "}"}, {"Bag[", "]"}, {"Seq[", "]"}, {"Alt[", "]"}};
    const auto [open, close] = kBracketsByKind[static_cast<std::size_t>(inNode.kind)];
    const std::string value = open + std::string(inNode.text) + OutlineAll(inNode.children) + close;
    return inNode.qualifiers.empty() ? value : value + '(' + OutlineAll(inNode.qualifiers) + ')';
}

} // namespace

std::string MakePacket(std::string_view inProperties)
{
    std::string declarations = "rdf:about='' xmlns:own='http://example.org/own/' ";
    for (const Namespace& space : {dc::kNamespace, xmp::kNamespace, xmpMM::kNamespace, stRef::kNamespace,
                                   stDim::kNamespace, xmpDM::kNamespace, bext::kNamespace})
        declarations += Attribute(std::string("xmlns:").append(space.prefix), space.uri);
    return Element("x:xmpmeta", "xmlns:x='adobe:ns:meta/'",
                   Element("rdf:RDF", Attribute("xmlns:rdf", rdf::kNamespace.uri),
                           Element("rdf:Description", declarations, inProperties)));
}

std::string Item(std::string_view inFields, std::string_view inElements)
{
    return Element("rdf:li", "", Element("rdf:Description", inFields, inElements));
}

std::string Bag(std::string_view inProperty, std::string_view inItems)
{
    return Element(inProperty, "", Element("rdf:Bag", "", inItems));
}

std::string Track(std::string_view inFields, std::string_view inMarkers)
{
    return Item(inFields, Element("xmpDM:markers", "", Element("rdf:Seq", "", inMarkers)));
}

std::string Marker(std::string_view inName, std::string_view inStart, std::string_view inDuration,
                   std::string_view inOtherFields)
{
    return Item(Attribute("xmpDM:name", inName) + Attribute("xmpDM:startTime", inStart) +
                Attribute("xmpDM:duration", inDuration).append(inOtherFields));
}

std::string Ingredient(std::string_view inID, std::string_view inFromPart, std::string_view inToPart)
{
    return Item(Attribute("stRef:instanceID", inID) + Attribute("stRef:fromPart", inFromPart) +
                Attribute("stRef:toPart", inToPart));
}

std::string Entry(std::string_view inID, std::string_view inProperties)
{
    return Item(Attribute("xmpMM:InstanceID", inID), inProperties);
}

std::string Outline(const TXMPMeta& inMeta)
{
    return OutlineAll(inMeta.GetRoot().children);
}

std::string Outline(const TXMPMeta& inMeta, const Name& inProperty)
{
    const Node* const property = inMeta.GetRoot().Find(inProperty);
    return property ? OutlineValue(*property) : "none";
}

ExifTags ReadWithExiftool(const std::filesystem::path& inFile)
{
    std::istringstream lines(
        OutputOf({"exiftool", "-a", "-S", "-n", "-struct", "-XMP:all", "-Warning", inFile}));
    ExifTags tags;
    // The name ends at the first colon and the value takes the rest of the line, so "Title: a:b"
    // stores a:b under Title once the leading blank is cut. A tag that -a lists twice keeps its
    // last value.
    for (std::string name, value; std::getline(lines, name, ':') && std::getline(lines, value);)
        tags[name] = value.substr(value.empty() ? 0 : 1);
    // The -Warning option above makes exiftool print its warning as a tag of that name.
    if (tags.contains("Warning"))
        throw std::runtime_error("exiftool warns: " + tags["Warning"]);
    return tags;
}

void WriteWithExiftool(const std::filesystem::path& inFile, std::string_view inPacket)
{
    const std::filesystem::path packet = WriteFile(WorkPath("packet-for-exiftool.xmp"), inPacket);
    // With -overwrite_original, exiftool leaves no backup copy beside the file.
    OutputOf({"exiftool", "-overwrite_original", "-XMP<=" + packet.string(), inFile});
    std::filesystem::remove(packet);
}

std::string MediaChecksum(const std::filesystem::path& inFile)
{
    // Without -guess_layout_max 0, ffmpeg warns when it guesses a channel layout, and the check
    // below takes any message as a failure.
    const CommandResult result = RunCommand(
        {"ffmpeg", "-nostdin", "-v", "warning", "-guess_layout_max", "0", "-i", inFile, "-f", "md5", "-"});
    if (result.exitCode != 0 || !result.errors.empty())
        throw std::runtime_error("ffmpeg complains: " + result.errors);
    return result.output;
}

} // namespace Testing
