#pragma once

#include <host/xmp/Node.h>

/// How the RDF reader turns what it read into nodes of the data model.
namespace VantrelXMP {

[[noreturn]] void Refuse(const Name& inName, std::string_view inFault);

/// False for the names that only steer RDF or XML, and for those without a namespace.
bool IsData(const Name& inName);
bool IsItem(const Name& inName);
bool IsRdf(const Name& inName);

/// In RDF, a literal is in the language of the nearest element around it that names one.
void GiveLanguage(Node& ioNode, std::string_view inLanguage);

/// Saying a thing twice is harmless, but of two different values neither may be dropped. Keeps the order, and
/// takes a time in proportion to the number of nodes.
void DropRepeats(NodeList& ioNodes);

/// Makes qualifiers of the fields that were read so far.
Node Qualify(Node inValue, Node inFields);

/// A struct with the field rdf:value is how RDF spells that value with qualifiers.
Node FinishStruct(Node inStruct);

/// Each document, which is the packet's root or a pantry entry, is bounded by itself, and the packet as a
/// whole.
void RequireSaneNesting(std::span<const Node> inProperties);

} // namespace VantrelXMP
