#include "Prefixes.h"

#include "NameHash.h"
#include "RdfSyntax.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

namespace VantrelXMP {
namespace {

constexpr Namespace kWellKnown[] = {dc::kNamespace,    xmp::kNamespace,   xmpMM::kNamespace,
                                    stRef::kNamespace, stDim::kNamespace, xmpDM::kNamespace,
                                    bext::kNamespace};
constexpr std::size_t kFixed = std::size(kDeclaredAroundProperties) + std::size(kWellKnown);
constexpr std::uint32_t kKeyBit = 1U << 31;
constexpr std::size_t kFewestSlots = 64;

/// Without comparing the texts: the same place is the same text.
bool IsSameText(std::string_view inLeft, std::string_view inRight)
{
    return inLeft.data() != nullptr && inLeft.data() == inRight.data() && inLeft.size() == inRight.size();
}

} // namespace

Prefixes::Prefixes(std::span<const Node> inProperties) : mSlots(kFewestSlots)
{
    for (const Namespace& space : kDeclaredAroundProperties)
        Add(space, /*inIsDeclared=*/true);
    for (const Namespace& space : kWellKnown)
        Add(space, /*inIsDeclared=*/false);
    Collect(inProperties);

    // The prefixes are not looked up any longer, and the namespaces move: find them anew, in the same room.
    std::ranges::sort(mSpaces.begin() + kFixed, mSpaces.end(), {}, &Namespace::prefix);
    std::ranges::fill(mSlots, 0);
    mKeys = 0;
    for (std::size_t index = 0; index < mSpaces.size(); ++index) {
        if (index < std::size(kDeclaredAroundProperties) || index >= kFixed)
            Insert(Key::kURI, index);
    }
    mLastFound = {};
}

std::string_view Prefixes::Of(const Namespace& inSpace) const
{
    if (IsSameText(inSpace.uri, mLastFound.uri))
        return mLastFound.prefix;
    const std::optional<std::size_t> found = Find(Key::kURI, inSpace.uri);
    if (!found)
        throw std::out_of_range("A namespace that the packet does not use");
    mLastFound = {inSpace.uri, mSpaces[*found].prefix};
    return mLastFound.prefix;
}

std::span<const Namespace> Prefixes::ToDeclare() const
{
    return std::span(mSpaces).subspan(kFixed);
}

void Prefixes::Collect(std::span<const Node> inNodes)
{
    for (const Node& node : inNodes) {
        const Namespace space = node.name.Get().space;
        if (!IsSameText(space.uri, mLastFound.uri) && !Find(Key::kURI, space.uri))
            Add({space.uri, Choose(space)}, /*inIsDeclared=*/true);
        mLastFound.uri = space.uri;
        Collect(node.children);
        Collect(node.qualifiers);
    }
}

std::string_view Prefixes::Choose(const Namespace& inSpace)
{
    for (const Namespace& known : kWellKnown) {
        if (known.uri == inSpace.uri)
            return known.prefix;
    }
    if (!inSpace.prefix.empty() && !Find(Key::kPrefix, inSpace.prefix))
        return inSpace.prefix;
    // A number that was found taken stays taken, so the search goes on from where the last one ended: a
    // packet that holds a long run of them then costs one pass over the run, not one for each namespace.
    std::string prefix;
    for (mNextNumber = std::max(mNextNumber, mSpaces.size() - kFixed + 1);
         prefix.empty() || Find(Key::kPrefix, prefix); ++mNextNumber)
        prefix = "ns" + std::to_string(mNextNumber);
    return mMadeUp.emplace_back(std::move(prefix));
}

/// A well-known namespace takes its prefix from the start, and is declared only where a property uses it.
void Prefixes::Add(const Namespace& inSpace, bool inIsDeclared)
{
    const bool isPrefixNew = !Find(Key::kPrefix, inSpace.prefix);
    mSpaces.push_back(inSpace);
    if (inIsDeclared)
        Insert(Key::kURI, mSpaces.size() - 1);
    if (isPrefixNew)
        Insert(Key::kPrefix, mSpaces.size() - 1);
}

std::optional<std::size_t> Prefixes::Find(Key inKey, std::string_view inText) const
{
    const std::uint32_t key = static_cast<std::uint32_t>(inKey);
    for (std::size_t slot = SlotFor(inKey, inText); mSlots[slot] != 0; slot = (slot + 1) % mSlots.size()) {
        if ((mSlots[slot] & kKeyBit) == key && TextOf(mSlots[slot]) == inText)
            return (mSlots[slot] & ~kKeyBit) - 1;
    }
    return std::nullopt;
}

/// The table stays at most half full, so that a search ends soon at a free slot.
void Prefixes::Insert(Key inKey, std::size_t inIndex)
{
    if (2 * (mKeys + 1) > mSlots.size()) {
        std::vector<std::uint32_t> old(2 * mSlots.size());
        std::swap(old, mSlots);
        mKeys = 0;
        for (const std::uint32_t entry : old) {
            if (entry != 0)
                Insert(static_cast<Key>(entry & kKeyBit), (entry & ~kKeyBit) - 1);
        }
    }
    const std::string_view text = inKey == Key::kURI ? mSpaces[inIndex].uri : mSpaces[inIndex].prefix;
    std::size_t slot = SlotFor(inKey, text);
    while (mSlots[slot] != 0)
        slot = (slot + 1) % mSlots.size();
    mSlots[slot] = static_cast<std::uint32_t>(inKey) | static_cast<std::uint32_t>(inIndex + 1);
    ++mKeys;
}

std::size_t Prefixes::SlotFor(Key inKey, std::string_view inText) const
{
    const std::uint64_t hash = HashOf(inText);
    return (inKey == Key::kURI ? hash : std::rotl(hash, 1)) & (mSlots.size() - 1);
}

std::string_view Prefixes::TextOf(std::uint32_t inSlot) const
{
    const Namespace& space = mSpaces[(inSlot & ~kKeyBit) - 1];
    return (inSlot & kKeyBit) != 0 ? space.prefix : space.uri;
}

} // namespace VantrelXMP
