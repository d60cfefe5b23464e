#pragma once

#include <host/xmp/Name.h>
#include <host/xmp/Text.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <new>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace VantrelXMP {

struct Node;

/// A list of nodes that takes a single pointer while it is empty, as the fields of a simple value and the
/// qualifiers of almost every node are, and one block with its size otherwise: a packet may hold millions of
/// nodes. It is used as a vector is; growing it moves its nodes, as a vector's.
class NodeList
{
public:
    using value_type = Node;

    NodeList() = default;
    NodeList(const NodeList& inOther);
    NodeList(NodeList&& inOther) noexcept : mBlock(std::exchange(inOther.mBlock, nullptr)) {}
    NodeList& operator=(NodeList inOther) noexcept
    {
        std::swap(mBlock, inOther.mBlock);
        return *this;
    }
    ~NodeList();

    bool empty() const { return size() == 0; }
    std::size_t size() const { return mBlock ? mBlock->size : 0; }
    std::size_t capacity() const { return mBlock ? mBlock->capacity : 0; }
    void reserve(std::size_t inCapacity);
    void clear() noexcept;
    void shrink_to_fit();

    Node* begin() { return mBlock ? mBlock->Nodes() : nullptr; }
    Node* end();
    const Node* begin() const { return mBlock ? mBlock->Nodes() : nullptr; }
    const Node* end() const;
    Node* data() { return begin(); }
    const Node* data() const { return begin(); }
    Node& operator[](std::size_t inIndex);
    const Node& operator[](std::size_t inIndex) const;

    template <class... Arguments>
    Node& emplace_back(Arguments&&... inArguments);
    template <class... Arguments>
    Node* emplace(const Node* inPosition, Arguments&&... inArguments);
    void push_back(Node inNode);
    template <class Iterator>
    void insert(const Node* inPosition, Iterator inFirst, Iterator inLast);
    void erase(const Node* inFirst, const Node* inLast);
    void erase(const Node* inPosition);

private:
    /// The nodes follow it.
    struct Block
    {
        std::uint32_t size;
        std::uint32_t capacity;

        Node* Nodes() { return reinterpret_cast<Node*>(this + 1); }
        const Node* Nodes() const { return reinterpret_cast<const Node*>(this + 1); }

        static Block* Make(std::size_t inCapacity);
        static void Free(Block* inBlock) noexcept; ///< and its nodes
    };

    /// A node given may be a copy of one in the list, which growing would move.
    Node& Append(Node&& inNode);
    Node* Insert(std::size_t inIndex, Node&& inNode);
    void Reallocate(std::size_t inCapacity);

    Block* mBlock = nullptr;
};

/// As std::erase_if does for a vector.
template <class Predicate>
std::size_t erase_if(NodeList& ioNodes, Predicate inPredicate);

/// A named value of the XMP data model, with all that is nested in it. All text is UTF-8.
struct Node
{
    enum class Kind : std::uint8_t
    {
        kText,
        kURI,
        kStruct,
        kBag,
        kSeq,
        kAlt,
    };

    Node(SharedName inName, Kind inKind, Text inText = {});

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
    void SetItems(const Name& inField, Kind inKindIfNew, NodeList inItems);

    /// Does nothing when the field is not there.
    void Remove(const Name& inField);

    SharedName name;   ///< rdf:li for an array item
    Text text;         ///< of a simple value
    NodeList children; ///< a struct's fields or an array's items
    NodeList qualifiers;
    Kind kind;
};

// A packet may hold millions of nodes, and each of them costs this.
static_assert(sizeof(Node) <= 48);

inline Node* NodeList::end()
{
    return begin() + size();
}

inline const Node* NodeList::end() const
{
    return begin() + size();
}

inline void NodeList::erase(const Node* inPosition)
{
    erase(inPosition, inPosition + 1);
}

inline Node& NodeList::operator[](std::size_t inIndex)
{
    return begin()[inIndex];
}

inline const Node& NodeList::operator[](std::size_t inIndex) const
{
    return begin()[inIndex];
}

template <class... Arguments>
Node& NodeList::emplace_back(Arguments&&... inArguments)
{
    if (size() == capacity())
        return Append(Node(std::forward<Arguments>(inArguments)...));
    Node* const added = new (end()) Node(std::forward<Arguments>(inArguments)...);
    ++mBlock->size;
    return *added;
}

template <class... Arguments>
Node* NodeList::emplace(const Node* inPosition, Arguments&&... inArguments)
{
    return Insert(static_cast<std::size_t>(inPosition - begin()),
                  Node(std::forward<Arguments>(inArguments)...));
}

template <class Iterator>
void NodeList::insert(const Node* inPosition, Iterator inFirst, Iterator inLast)
{
    const auto index = static_cast<std::size_t>(inPosition - begin());
    const std::size_t before = size();
    reserve(before + static_cast<std::size_t>(std::distance(inFirst, inLast)));
    for (; inFirst != inLast; ++inFirst)
        Append(Node(*inFirst));
    std::rotate(begin() + index, begin() + before, end());
}

template <class Predicate>
std::size_t erase_if(NodeList& ioNodes, Predicate inPredicate)
{
    Node* const kept = std::remove_if(ioNodes.begin(), ioNodes.end(), inPredicate);
    const auto removed = static_cast<std::size_t>(ioNodes.end() - kept);
    ioNodes.erase(kept, ioNodes.end());
    return removed;
}

} // namespace VantrelXMP
