/*
 * Finds and edits the fields of a struct node, which are its children, by a linear search on the
 * name. The setters go through Ensure, which makes the field or adapts its kind. References and
 * pointers returned here are invalidated when the list of children grows or shrinks.
 */
#include <host/xmp/Node.h>

#include <algorithm>
#include <utility>

namespace VantrelXMP {

Node::Node(SharedName inName, Kind inKind, Text inText) : name(inName), text(std::move(inText)), kind(inKind)
{}

const Node* Node::Find(const Name& inField) const
{
    // Array items are children too, but can't be found by name.
    if (kind != Kind::kStruct)
        return nullptr;
    const auto found = std::find_if(children.begin(), children.end(),
                                    [&](const Node& inChild) { return inChild.name.Get() == inField; });
    return found == children.end() ? nullptr : &*found;
}

Node* Node::Find(const Name& inField)
{
    return const_cast<Node*>(std::as_const(*this).Find(inField));
}

std::optional<std::string_view> Node::GetText(const Name& inField) const
{
    const Node* const field = Find(inField);
    // A struct or array field gives nullopt, just like a missing one.
    return field && field->IsSimple() ? std::optional<std::string_view>(field->text) : std::nullopt;
}

std::span<const Node> Node::GetItems(const Name& inField) const
{
    const Node* const field = Find(inField);
    return field && field->IsArray() ? field->children : std::span<const Node>();
}

std::span<Node> Node::GetItems(const Name& inField)
{
    Node* const field = Find(inField);
    return field && field->IsArray() ? field->children : std::span<Node>();
}

Node& Node::Ensure(const Name& inField, Kind inKind)
{
    Node* const field = Find(inField);
    if (!field)
        return children.emplace_back(inField, inKind);
    Node fresh(field->name, inKind);
    // Only a change between simple, array and struct replaces the field and drops its content. An
    // array of another array kind keeps both its kind and its items, which is why SetItems speaks
    // of the kind if new.
    if (fresh.IsSimple() != field->IsSimple() || fresh.IsArray() != field->IsArray())
        *field = std::move(fresh);
    return *field;
}

void Node::SetText(const Name& inField, std::string_view inText)
{
    Ensure(inField, Kind::kText).text = inText;
}

void Node::SetItems(const Name& inField, Kind inKindIfNew, NodeList inItems)
{
    // An empty list is not stored: the field is removed.
    if (inItems.empty())
        Remove(inField);
    else
        Ensure(inField, inKindIfNew).children = std::move(inItems);
}

void Node::Remove(const Name& inField)
{
    if (const Node* const field = Find(inField))
        children.erase(field);
}

} // namespace VantrelXMP
