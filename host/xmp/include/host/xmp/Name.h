#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace VantrelXMP {

struct Namespace
{
    std::string_view uri;
    std::string_view prefix; ///< the one to write it with; it carries no meaning
};

/// The name of a property, a struct field or a qualifier. It does not own its texts.
struct Name
{
    Namespace space;
    std::string_view local;

    friend constexpr bool operator==(const Name& inLeft, const Name& inRight)
    {
        return inLeft.local == inRight.local && inLeft.space.uri == inRight.space.uri;
    }

    friend constexpr bool operator<(const Name& inLeft, const Name& inRight)
    {
        return inLeft.local != inRight.local ? inLeft.local < inRight.local
                                             : inLeft.space.uri < inRight.space.uri;
    }
};

class NamePool;

/// A name that owns its texts. Copies share them, since a long list repeats a few names many times, and the
/// names of one namespace share its texts. It takes one small block for each distinct name, or a part of a
/// pool's block.
class SharedName
{
public:
    SharedName(const Name& inName);

    /// Takes the namespace's texts from inSameSpace, whose namespace is that of inName.
    SharedName(const SharedName& inSameSpace, std::string_view inLocal);

    /// As the two above, in inPool's blocks.
    SharedName(NamePool& ioPool, const Name& inName);
    SharedName(NamePool& ioPool, const SharedName& inSameSpace, std::string_view inLocal);

    /// A name that was moved from stays what it was.
    SharedName(const SharedName& inOther) noexcept;
    SharedName& operator=(SharedName inOther) noexcept
    {
        std::swap(mRecord, inOther.mRecord);
        return *this;
    }
    ~SharedName();

    Name Get() const;

private:
    friend class NamePool;
    struct Record;
    Record* mRecord;
};

/// Makes names in blocks of many, for a reader that makes millions of distinct ones: a block of its own for
/// each would cost a third more. A block is freed with the last of its names, and the pool may go before
/// them; only the thread that owns the pool makes names with it.
class NamePool
{
public:
    NamePool() = default;
    NamePool(const NamePool&) = delete;
    NamePool& operator=(const NamePool&) = delete;
    ~NamePool();

    struct Block; ///< of what it holds

private:
    friend class SharedName;

    /// inSize bytes in a block, or null for more than a small part of one.
    void* Allocate(std::size_t inSize);

    Block* mBlock = nullptr;
    std::size_t mUsed = 0;
};

} // namespace VantrelXMP
