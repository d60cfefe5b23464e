#pragma once

#include <host/xmp/Node.h>

#include <vector>

namespace VantrelXMP {

/// A node whose fields or items are being read, one at a time, up to millions of them. Grown by doubling,
/// such a list would end with up to twice the room that it needs, and would hold its old and its new room at
/// once each time it moved. Past a few thousand, they are gathered in pieces of a fixed size instead, and
/// Finish joins them into a list of their number and a little room for edits, giving back each piece as soon
/// as it is moved.
class Gathering
{
public:
    explicit Gathering(Node inNode) : mNode(std::move(inNode)) {}

    /// The node without the fields or items that lie in pieces so far; those come after its own.
    Node& GetNode() { return mNode; }

    /// Makes room at once for inCount more, when they are known, unless the node already has many.
    void Expect(std::size_t inCount);

    Node& Add(Node inNode);

    /// The node with all its fields or items, in the order added, in a list with little room to spare.
    Node Finish() &&;

private:
    Node mNode;
    std::vector<std::vector<Node>> mPieces;
};

} // namespace VantrelXMP
