#pragma once

#include <host/xmp/Name.h>

#include <optional>
#include <span>
#include <vector>

namespace VantrelXMP {

/// A named value of the XMP data model, with all that is nested in it. All text is UTF-8.
struct Node
{
    enum class Kind
    {
        kText,
        kURI,
        kStruct,
        kBag,
        kSeq,
        kAlt,
    };

    Node(SharedName inName, Kind inKind, std::string inText = {});

    bool IsSimple() const { return kind == Kind::kText || kind == Kind::kURI; }
    bool IsArray() const { return !IsSimple() && kind != Kind::kStruct; }

    /// Null when this is no struct or lacks the field.
    const Node* Find(const Name& inField) const;
    Node* Find(const Name& inField);

    /// Nothing unless the field is there and simple.
    std::optional<std::string_view> GetText(const Name& inField) const;

    /// Empty unless the field is there and an array.
    std::span<const Node> GetItems(const Name& inField) const;
    std::span<Node> GetItems(const Name& inField);

    /// The field of this struct, made when it is missing. One of another shape (simple, struct or array)
    /// than inKind is emptied and given that kind.
    Node& Ensure(const Name& inField, Kind inKind);

    void SetText(const Name& inField, std::string_view inText);

    /// An array that is there keeps its kind and its qualifiers. No items remove the field.
    void SetItems(const Name& inField, Kind inKindIfNew, std::vector<Node> inItems);

    /// Does nothing when the field is not there.
    void Remove(const Name& inField);

    SharedName name; ///< rdf:li for an array item
    Kind kind;
    std::string text;           ///< of a simple value
    std::vector<Node> children; ///< a struct's fields or an array's items
    std::vector<Node> qualifiers;
};

} // namespace VantrelXMP
