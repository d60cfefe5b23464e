#include <host/xmp/Node.h>

#include <algorithm>
#include <utility>

namespace VantrelXMP {

NodeList::NodeList(const NodeList& inOther)
    : mNodes(inOther.empty() ? nullptr : std::make_unique<std::vector<Node>>(*inOther.mNodes))
{}

NodeList::~NodeList() = default;

std::size_t NodeList::size() const
{
    return mNodes ? mNodes->size() : 0;
}

std::size_t NodeList::capacity() const
{
    return mNodes ? mNodes->capacity() : 0;
}

void NodeList::reserve(std::size_t inCapacity)
{
    if (inCapacity > capacity())
        Nodes().reserve(inCapacity);
}

void NodeList::clear() noexcept
{
    mNodes.reset();
}

void NodeList::shrink_to_fit()
{
    if (mNodes)
        mNodes->shrink_to_fit();
}

Node* NodeList::begin()
{
    return mNodes ? mNodes->data() : nullptr;
}

Node* NodeList::end()
{
    return begin() + size();
}

const Node* NodeList::begin() const
{
    return mNodes ? mNodes->data() : nullptr;
}

const Node* NodeList::end() const
{
    return begin() + size();
}

void NodeList::push_back(Node inNode)
{
    Nodes().push_back(std::move(inNode));
}

void NodeList::erase(const Node* inFirst, const Node* inLast)
{
    if (inFirst == inLast)
        return;
    const std::ptrdiff_t first = inFirst - begin();
    mNodes->erase(mNodes->begin() + first, mNodes->begin() + (inLast - begin()));
}

std::vector<Node>& NodeList::Nodes()
{
    if (!mNodes)
        mNodes = std::make_unique<std::vector<Node>>();
    return *mNodes;
}

Node::Node(SharedName inName, Kind inKind, Text inText)
    : name(std::move(inName)), text(std::move(inText)), kind(inKind)
{}

const Node* Node::Find(const Name& inField) const
{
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
