/*
 * Implements a growing array of nodes with a single pointer: mBlock leads to a header with size
 * and capacity, and the nodes follow it in the same allocation. An empty list may have no block at
 * all. Growth and shrinking go through Reallocate, which moves the nodes and so invalidates
 * pointers to them.
 */
#include <host/xmp/Node.h>

#include <limits>
#include <memory>
#include <new>
#include <stdexcept>
#include <type_traits>

namespace VantrelXMP {

NodeList::Block* NodeList::Block::Make(std::size_t inCapacity)
{
    // Nodes start right behind the header, so its size must keep them aligned.
    static_assert(sizeof(Block) % alignof(Node) == 0);
    if (inCapacity > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("A list of the data model is too long");
    void* const memory = ::operator new(sizeof(Block) + inCapacity * sizeof(Node));
    return new (memory) Block{0, static_cast<std::uint32_t>(inCapacity)};
}

void NodeList::Block::Free(Block* inBlock) noexcept
{
    if (!inBlock)
        return;
    std::destroy_n(inBlock->Nodes(), inBlock->size);
    inBlock->~Block();
    ::operator delete(inBlock);
}

static_assert(std::is_nothrow_move_constructible_v<Node>, "growing a list moves its nodes");

NodeList::NodeList(const NodeList& inOther)
{
    if (inOther.empty())
        return;
    Block* const block = Block::Make(inOther.size());
    try {
        for (const Node& node : inOther) {
            new (block->Nodes() + block->size) Node(node);
            // Counted one by one, so that if a copy throws, Free destroys exactly the nodes that
            // were built.
            ++block->size;
        }
    } catch (...) {
        Block::Free(block);
        throw;
    }
    mBlock = block;
}

NodeList::~NodeList()
{
    Block::Free(mBlock);
}

void NodeList::reserve(std::size_t inCapacity)
{
    if (inCapacity > capacity())
        Reallocate(inCapacity);
}

void NodeList::clear() noexcept
{
    Block::Free(std::exchange(mBlock, nullptr));
}

void NodeList::shrink_to_fit()
{
    if (empty())
        clear();
    else if (size() < capacity())
        Reallocate(size());
}

// Taking the node by value lets a list push one of its own nodes: the copy exists before
// Reallocate moves the originals.
void NodeList::push_back(Node inNode)
{
    Append(std::move(inNode));
}

void NodeList::erase(const Node* inFirst, const Node* inLast)
{
    // Also covers a list without a block, where mBlock->size below would fail.
    if (inFirst == inLast)
        return;
    Node* const first = begin() + (inFirst - begin());
    // Erasing nodes 1 and 2 of 0 to 4 moves 3 and 4 down to places 1 and 2, then destroys the last
    // two places. The capacity stays.
    Node* const kept = std::move(first + (inLast - inFirst), end(), first);
    std::destroy(kept, end());
    mBlock->size = static_cast<std::uint32_t>(kept - begin());
}

Node& NodeList::Append(Node&& inNode)
{
    // Capacity grows 0, 1, 2, 4, 8, which keeps appending cheap on average.
    if (size() == capacity())
        Reallocate(std::max<std::size_t>(1, 2 * capacity()));
    Node* const added = new (end()) Node(std::move(inNode));
    ++mBlock->size;
    return *added;
}

Node* NodeList::Insert(std::size_t inIndex, Node&& inNode)
{
    Append(std::move(inNode));
    // Brings the appended node to inIndex and shifts the later ones up by one, in order.
    std::rotate(begin() + inIndex, end() - 1, end());
    return begin() + inIndex;
}

void NodeList::Reallocate(std::size_t inCapacity)
{
    // Made first, so running out of memory leaves the list untouched. inCapacity must not be below
    // size().
    Block* const block = Block::Make(inCapacity);
    if (mBlock) {
        std::uninitialized_move(begin(), end(), block->Nodes());
        block->size = mBlock->size;
    }
    Block::Free(std::exchange(mBlock, block));
}

} // namespace VantrelXMP
