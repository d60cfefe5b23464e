#include "XmlMemory.h"

#include <host/foundation/Memory.h>

#include <cstring>

namespace tzacore::xml {
namespace {

using memory::Map;
using memory::Unmap;

constexpr std::size_t kMB = std::size_t{1} << 20;
constexpr std::size_t kChunkSize = kMB;
constexpr std::size_t kLargestPiece = 1 << 16; ///< larger ones are mapped and unmapped by themselves

/// Expat finds each name of a document in tables that it reads at random. Once they are large, nearly every
/// such read would miss the processor's table of 4 kB pages, so they get huge pages: a piece of at least that
/// size, and the chunks of a document that has taken kSmallChunks already.
constexpr std::size_t kSmallChunks = 8;
constexpr std::size_t kLargeChunkSize = 4 * memory::kHugePageSize;

/// Before each block: its size, and whether it is a mapping of its own. Expat keeps nothing in its memory
/// that needs more than the alignment of a pointer.
struct Header
{
    std::size_t size : 63;
    std::size_t isMapped : 1;
};
static_assert(sizeof(Header) == alignof(void*));

thread_local ParserMemory* tCurrent = nullptr;

/// A block's header and bytes, rounded up to keep the next header aligned.
std::size_t BlockSize(std::size_t inSize)
{
    return (sizeof(Header) + inSize + alignof(Header) - 1) / alignof(Header) * alignof(Header);
}

Header* HeaderOf(void* inBlock)
{
    return static_cast<Header*>(inBlock) - 1;
}

} // namespace

const XML_Memory_Handling_Suite ParserMemory::kSuite{Malloc, Realloc, Free};

ParserMemory::~ParserMemory()
{
    for (const auto& [chunk, size] : mChunks)
        Unmap(chunk, size);
}

ParserMemory::Use::Use(ParserMemory& inMemory) : mOuter(tCurrent)
{
    tCurrent = &inMemory;
}

ParserMemory::Use::~Use()
{
    tCurrent = mOuter;
}

void* ParserMemory::Allocate(std::size_t inSize)
{
    const std::size_t size = BlockSize(inSize);
    Header* header = nullptr;
    if (inSize > kLargestPiece) {
        header = static_cast<Header*>(Map(size));
        if (!header)
            return nullptr;
        *header = {inSize, 1};
        return header + 1;
    }
    if (static_cast<std::size_t>(mEnd - mNext) < size) {
        const std::size_t chunkSize = mChunks.size() < kSmallChunks ? kChunkSize : kLargeChunkSize;
        char* const chunk = static_cast<char*>(Map(chunkSize));
        if (!chunk)
            return nullptr;
        mChunks.emplace_back(chunk, chunkSize);
        mNext = chunk;
        mEnd = chunk + chunkSize;
    }
    header = reinterpret_cast<Header*>(mNext);
    mNext += size;
    *header = {inSize, 0};
    return header + 1;
}

void* ParserMemory::Malloc(std::size_t inSize)
{
    return tCurrent ? tCurrent->Allocate(inSize) : nullptr;
}

void* ParserMemory::Realloc(void* inBlock, std::size_t inSize)
{
    if (!inBlock)
        return Malloc(inSize);
    const std::size_t oldSize = HeaderOf(inBlock)->size;
    if (inSize <= oldSize)
        return inBlock;
    void* const block = Malloc(inSize);
    if (block) {
        std::memcpy(block, inBlock, oldSize);
        Free(inBlock);
    }
    return block;
}

/// A small block stays until its chunk goes with the parser.
void ParserMemory::Free(void* inBlock)
{
    if (!inBlock)
        return;
    const Header* const header = HeaderOf(inBlock);
    if (header->isMapped)
        Unmap(const_cast<Header*>(header), BlockSize(header->size));
}

} // namespace tzacore::xml
