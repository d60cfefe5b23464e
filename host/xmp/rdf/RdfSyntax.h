#pragma once

#include <host/xmp/Node.h>
#include <host/xmp/Vocabulary.h>

#include <utility>

/// What the reader and the writer of RDF/XML agree on.
namespace VantrelXMP {

/// That of the element around rdf:RDF.
inline constexpr Namespace kWrapperNamespace{"adobe:ns:meta/", "x"};

/// Declared around every property, or by XML itself.
inline constexpr Namespace kDeclaredAroundProperties[] = {rdf::kNamespace, xml::kNamespace,
                                                          kWrapperNamespace};

constexpr bool IsDeclaredAroundProperties(std::string_view inUri)
{
    for (const Namespace& space : kDeclaredAroundProperties) {
        if (space.uri == inUri)
            return true;
    }
    return false;
}

inline constexpr std::string_view kResourceParseType = "Resource";

inline constexpr std::pair<Node::Kind, Name> kArrayElements[] = {
    {Node::Kind::kBag, rdf::kBag},
    {Node::Kind::kSeq, rdf::kSeq},
    {Node::Kind::kAlt, rdf::kAlt},
};

constexpr std::optional<Node::Kind> ArrayKindOf(const Name& inElement)
{
    for (const auto& [kind, element] : kArrayElements) {
        if (element == inElement)
            return kind;
    }
    return std::nullopt;
}

constexpr std::optional<Name> ArrayElementOf(Node::Kind inKind)
{
    for (const auto& [kind, element] : kArrayElements) {
        if (kind == inKind)
            return element;
    }
    return std::nullopt;
}

} // namespace VantrelXMP
