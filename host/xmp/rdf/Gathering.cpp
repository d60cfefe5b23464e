#include "Gathering.h"

#include <host/foundation/Memory.h>

#include <algorithm>
#include <iterator>

namespace VantrelXMP {
namespace {

/// Nodes of a piece, about 200 kB.
constexpr std::size_t kPiece = 4096;

/// A long list ends with room for this part more.
constexpr std::size_t kEditRoom = 64;

/// Destroys what was moved before it gives the pages back, since a name that was moved from still counts.
template <class List>
void MoveInto(NodeList& ioJoined, List& ioPart)
{
    ioJoined.insert(ioJoined.end(), std::make_move_iterator(ioPart.begin()),
                    std::make_move_iterator(ioPart.end()));
    ioPart.erase(ioPart.begin(), ioPart.end());
    tzacore::memory::GiveBackPages(ioPart.data(), ioPart.capacity() * sizeof(Node));
    ioPart = List();
}

} // namespace

void Gathering::Expect(std::size_t inCount)
{
    // Many descriptions may each add a few to one node, which must still cost no more than doubling.
    NodeList& own = mNode.children;
    if (const std::size_t needed = own.size() + inCount;
        mPieces.empty() && own.size() < kPiece && needed > own.capacity())
        own.reserve(std::max(needed, 2 * own.capacity()));
}

Node& Gathering::Add(Node inNode)
{
    NodeList& own = mNode.children;
    if (mPieces.empty() && (own.size() < own.capacity() || own.size() < kPiece))
        return own.emplace_back(std::move(inNode));
    if (mPieces.empty() || mPieces.back().size() == kPiece)
        mPieces.emplace_back().reserve(kPiece);
    return mPieces.back().emplace_back(std::move(inNode));
}

Node Gathering::Finish() &&
{
    NodeList& own = mNode.children;
    if (mPieces.empty()) {
        if (own.size() < own.capacity())
            own.shrink_to_fit();
        return std::move(mNode);
    }
    std::size_t count = own.size();
    for (const std::vector<Node>& piece : mPieces)
        count += piece.size();
    // The edits that follow a parse add a few nodes, mostly to the root, and a long list that had to move for
    // them would be in two places at once.
    NodeList joined;
    joined.reserve(count + count / kEditRoom);
    MoveInto(joined, own);
    for (std::vector<Node>& piece : mPieces)
        MoveInto(joined, piece);
    mPieces.clear();
    own = std::move(joined);
    return std::move(mNode);
}

} // namespace VantrelXMP
