/*
 * Stores names as shared, counted records, so that copying a SharedName only raises a count. A
 * record holds the local name and points to a Space with the URI and prefix, which many records
 * can share; the characters lie right behind each header. Memory comes from a NamePool's block or,
 * without a pool or for a large name, from an allocation of its own. Three counts govern lifetime:
 * SharedNames per record, records per space, and parts per block.
 */
#include <host/xmp/Name.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <new>
#include <stdexcept>

namespace VantrelXMP {
namespace {

/// The top bit of a size says that the record lies in a pool's block.
constexpr std::uint32_t kPooled = std::uint32_t{1} << 31;

std::uint32_t SizeOf(std::string_view inText)
{
    // Sizes below 2^31 leave the top bit free for kPooled.
    if (inText.size() >= kPooled)
        throw std::length_error("A name of the data model is longer than 2 GB");
    return static_cast<std::uint32_t>(inText.size());
}

char* TextsOf(void* inHeader, std::size_t inHeaderSize)
{
    return static_cast<char*>(inHeader) + inHeaderSize;
}

} // namespace

/// Its size is also its alignment, by which a record finds the block that holds it.
struct NamePool::Block
{
    static constexpr std::size_t kSize = std::size_t{64} << 10;
    // 1024 bytes. Larger parts get their own allocation, which limits what is left unused when a
    // block is given up.
    static constexpr std::size_t kLargestPart = kSize / 64;

    std::atomic<std::uint32_t> count; ///< of the records in it, and one while a pool fills it

    // The count starts at 1 for the pool itself, so the block can't vanish while it is being
    // filled.
    static Block* Make() { return new (::operator new(kSize, std::align_val_t(kSize))) Block{{1}}; }

    static Block* Of(void* inRecord)
    {
        // Blocks start at multiples of 64 KB, so the low 16 bits are the offset: a record at
        // 0x51230040 belongs to the block at 0x51230000.
        const std::uintptr_t offset = reinterpret_cast<std::uintptr_t>(inRecord) & (kSize - 1);
        return reinterpret_cast<Block*>(static_cast<char*>(inRecord) - offset);
    }

    static void Release(Block* inBlock) noexcept
    {
        // Acquire and release order make the other threads' last uses of the block happen before
        // it is freed.
        if (inBlock->count.fetch_sub(1, std::memory_order_acq_rel) != 1)
            return;
        inBlock->~Block();
        ::operator delete(inBlock, std::align_val_t(kSize));
    }
};

// Gives up only the pool's own count; names made from the pool may outlive it and keep the block.
NamePool::~NamePool()
{
    if (mBlock)
        Block::Release(mBlock);
}

// Hands out the next bytes of the current block, or null if the part is too large. Nothing here
// locks, so a pool must serve one thread at a time.
void* NamePool::Allocate(std::size_t inSize)
{
    constexpr std::size_t kAlignment = alignof(void*);
    constexpr std::size_t kStart = (sizeof(Block) + kAlignment - 1) / kAlignment * kAlignment;
    // Rounding up keeps the next part aligned for a pointer: with 8-byte pointers, 21 bytes take
    // 24.
    const std::size_t size = (inSize + kAlignment - 1) / kAlignment * kAlignment;
    if (size > Block::kLargestPart)
        return nullptr;
    if (!mBlock || mUsed + size > Block::kSize) {
        if (mBlock)
            Block::Release(mBlock);
        mBlock = Block::Make();
        mUsed = kStart;
    }
    void* const part = reinterpret_cast<char*>(mBlock) + mUsed;
    mUsed += size;
    // Spaces and records each count as one part. Relaxed order is enough, since the pool's own
    // count holds the block meanwhile.
    mBlock->count.fetch_add(1, std::memory_order_relaxed);
    return part;
}

/// Different objects of the data model may share names on different threads, hence the atomic counts.
struct SharedName::Record
{
    struct Space
    {
        std::atomic<std::uint32_t> count;
        std::uint32_t uriSize; ///< with kPooled
        std::uint32_t prefixSize;

        std::string_view Uri() const
        {
            return {TextsOf(const_cast<Space*>(this), sizeof(Space)), uriSize & ~kPooled};
        }
        // The prefix directly follows the URI, without a zero byte between them.
        std::string_view Prefix() const { return {Uri().data() + Uri().size(), prefixSize}; }
    };

    std::atomic<std::uint32_t> count;
    std::uint32_t localSize; ///< with kPooled
    Space* space;

    std::string_view Local() const
    {
        return {TextsOf(const_cast<Record*>(this), sizeof(Record)), localSize & ~kPooled};
    }

    /// From inPool when it has room, else a block of its own, with kPooled in *outSize when pooled.
    static void* Allocate(NamePool* ioPool, std::size_t inSize, std::uint32_t& ioSize)
    {
        if (void* const part = ioPool ? ioPool->Allocate(inSize) : nullptr) {
            ioSize |= kPooled;
            return part;
        }
        return ::operator new(inSize);
    }

    static void Free(void* inMemory, std::uint32_t inSize) noexcept
    {
        if (inSize & kPooled)
            NamePool::Block::Release(NamePool::Block::Of(inMemory));
        else
            ::operator delete(inMemory);
    }

    static Record* Make(Space* inSpace, std::string_view inLocal, NamePool* ioPool)
    {
        std::uint32_t size = SizeOf(inLocal);
        void* const memory = Allocate(ioPool, sizeof(Record) + inLocal.size(), size);
        Record* const record = new (memory) Record{{1}, size, inSpace};
        std::ranges::copy(inLocal, TextsOf(record, sizeof(Record)));
        // Counted last, when nothing can throw any more, so a failed Make leaves the space's count
        // as it was.
        ++inSpace->count;
        return record;
    }

    /// With a namespace of its own.
    static Record* Make(const Name& inName, NamePool* ioPool)
    {
        // Throws for an overlong local name before a space has been allocated.
        SizeOf(inName.local);
        Space* const space = MakeSpace(inName.space, ioPool);
        try {
            return Make(space, inName.local, ioPool);
        } catch (...) {
            // The space still has a count of 0, so no record would ever release it.
            Free(space, space->uriSize);
            throw;
        }
    }

    static Space* MakeSpace(const Namespace& inSpace, NamePool* ioPool)
    {
        std::uint32_t uriSize = SizeOf(inSpace.uri);
        const std::uint32_t prefixSize = SizeOf(inSpace.prefix);
        // Allocate may set kPooled in uriSize, so the code below takes the length from inSpace.uri
        // instead.
        void* const memory = Allocate(ioPool, sizeof(Space) + inSpace.uri.size() + prefixSize, uriSize);
        Space* const space = new (memory) Space{{0}, uriSize, prefixSize};
        char* const texts = TextsOf(space, sizeof(Space));
        std::ranges::copy(inSpace.uri, texts);
        std::ranges::copy(inSpace.prefix, texts + inSpace.uri.size());
        return space;
    }

    static void Release(Record* inRecord) noexcept
    {
        if (!inRecord || inRecord->count.fetch_sub(1, std::memory_order_acq_rel) != 1)
            return;
        // The space and the size are read first, because the record's memory is gone after Free.
        // The space goes second, and only with its last record.
        Space* const space = inRecord->space;
        const std::uint32_t size = inRecord->localSize;
        inRecord->~Record();
        Free(inRecord, size);
        if (space->count.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            const std::uint32_t uriSize = space->uriSize;
            space->~Space();
            Free(space, uriSize);
        }
    }
};

SharedName::SharedName(const Name& inName) : mRecord(Record::Make(inName, nullptr)) {}

// The new record counts the shared space, which therefore survives inSameSpace. That name must not
// be empty.
SharedName::SharedName(const SharedName& inSameSpace, std::string_view inLocal)
    : mRecord(Record::Make(inSameSpace.mRecord->space, inLocal, nullptr))
{}

SharedName::SharedName(NamePool& ioPool, const Name& inName) : mRecord(Record::Make(inName, &ioPool)) {}

// The space may lie in another pool or in its own allocation; each part carries its own kPooled
// bit, so they are freed independently.
SharedName::SharedName(NamePool& ioPool, const SharedName& inSameSpace, std::string_view inLocal)
    : mRecord(Record::Make(inSameSpace.mRecord->space, inLocal, &ioPool))
{}

SharedName::SharedName(const SharedName& inOther) noexcept : mRecord(inOther.mRecord)
{
    if (mRecord)
        mRecord->count.fetch_add(1, std::memory_order_relaxed);
}

SharedName::~SharedName()
{
    Record::Release(mRecord);
}

// The views point into the record and its space, so they hold only as long as some SharedName
// keeps that record.
Name SharedName::Get() const
{
    return {{mRecord->space->Uri(), mRecord->space->Prefix()}, mRecord->Local()};
}

} // namespace VantrelXMP
