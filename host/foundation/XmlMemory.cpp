#include "XmlMemory.h"

#include <cstring>

#include <sys/mman.h>

namespace tzacore::xml {
namespace {

constexpr std::size_t kChunkSize = 1 << 20;
constexpr std::size_t kLargestPiece = 1 << 16; ///< larger ones are mapped and unmapped by themselves

/// Before each block: its size, and whether it is a mapping of its own. Expat keeps nothing in its memory
/// that needs more than the alignment of a pointer.
struct Header
{
    std::size_t size : 63;
    std::size_t isMapped : 1;
};
static_assert(sizeof(Header) == alignof(void*));

thread_local ParserMemory* tCurrent = nullptr;

void* Map(std::size_t inSize)
{
    void* const memory = mmap(nullptr, inSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return memory == MAP_FAILED ? nullptr : memory;
}

Header* HeaderOf(void* inBlock)
{
    return static_cast<Header*>(inBlock) - 1;
}

} // namespace

const XML_Memory_Handling_Suite ParserMemory::kSuite{Malloc, Realloc, Free};

ParserMemory::~ParserMemory()
{
    for (void* const chunk : mChunks)
        munmap(chunk, kChunkSize);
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
    const std::size_t size =
        (sizeof(Header) + inSize + alignof(Header) - 1) / alignof(Header) * alignof(Header);
    Header* header = nullptr;
    if (inSize > kLargestPiece) {
        header = static_cast<Header*>(Map(size));
        if (!header)
            return nullptr;
        *header = {inSize, 1};
        return header + 1;
    }
    if (static_cast<std::size_t>(mEnd - mNext) < size) {
        char* const chunk = static_cast<char*>(Map(kChunkSize));
        if (!chunk)
            return nullptr;
        mChunks.push_back(chunk);
        mNext = chunk;
        mEnd = chunk + kChunkSize;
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
        munmap(const_cast<Header*>(header), sizeof(Header) + header->size);
}

} // namespace tzacore::xml
