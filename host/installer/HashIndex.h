#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace Lodo {

/// Finds things that the caller keeps in a list of its own, by their positions in it: four bytes a thing, in
/// a table kept at most half full, so that a look-up takes constant time and adding a thing allocates nothing
/// of its own. The caller gives the hashes and tells which thing matches.
class HashIndex
{
public:
    using Position = std::uint32_t;

    /// Keyed afresh in each process, so that the names in a file choose neither the slots nor the time.
    static std::size_t HashOf(std::string_view inText);

    /// The position that inMatches (position) accepts, among those added with inHash.
    template <class Matches>
    std::optional<Position> Find(std::size_t inHash, const Matches& inMatches) const
    {
        if (mSlots.empty())
            return std::nullopt;
        for (std::size_t slot = inHash & Mask(); mSlots[slot] != kEmpty; slot = (slot + 1) & Mask()) {
            if (inMatches(mSlots[slot] - 1))
                return mSlots[slot] - 1;
        }
        return std::nullopt;
    }

    /// Adds the next position, Count (). inHashOf (position) gives the hash of each one added before.
    template <class Rehash>
    Position Add(std::size_t inHash, const Rehash& inHashOf)
    {
        if ((mCount + 1) * 2 > mSlots.size()) {
            mSlots.assign(std::max<std::size_t>(kFirstSize, mSlots.size() * 2), kEmpty);
            for (Position position = 0; position < mCount; ++position)
                Place(inHashOf(position), position);
        }
        Place(inHash, mCount);
        return mCount++;
    }

    Position Count() const { return mCount; }

    void Clear()
    {
        mSlots.clear();
        mCount = 0;
    }

private:
    static constexpr Position kEmpty = 0; ///< a slot holds a position + 1
    static constexpr std::size_t kFirstSize = 16;

    std::size_t Mask() const { return mSlots.size() - 1; }

    void Place(std::size_t inHash, Position inPosition)
    {
        std::size_t slot = inHash & Mask();
        while (mSlots[slot] != kEmpty)
            slot = (slot + 1) & Mask();
        mSlots[slot] = inPosition + 1;
    }

    std::vector<Position> mSlots;
    Position mCount = 0;
};

} // namespace Lodo
