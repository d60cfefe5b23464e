/*
 * Takes memory straight from the system and gives it back. Map aligns large blocks to huge pages,
 * and Unmap must get the same size that Map got, since both derive the mapped length from it. The
 * other two functions return physical pages while the addresses stay usable.
 */
#include <host/foundation/Memory.h>

#include <cstdint>

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

namespace tzacore::memory {
namespace {

bool IsHuge(std::size_t inSize)
{
    return inSize >= kHugePageSize;
}

/// What a mapping of inSize bytes takes: huge ones are whole huge pages.
std::size_t MappedSize(std::size_t inSize)
{
    // One byte more than a huge page takes two of them.
    return IsHuge(inSize) ? (inSize + kHugePageSize - 1) / kHugePageSize * kHugePageSize : inSize;
}

} // namespace

void* Map(std::size_t inSize)
{
    const std::size_t size = MappedSize(inSize);
    const std::size_t slack = IsHuge(inSize) ? kHugePageSize : 0; // to start on a huge page
    void* const memory =
        mmap(nullptr, size + slack, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        return nullptr;
    if (!slack)
        return memory;
    char* const raw = static_cast<char*>(memory);
    char* const start =
        raw + (kHugePageSize - reinterpret_cast<std::uintptr_t>(raw) % kHugePageSize) % kHugePageSize;
    // The cuts at the front and the back add up to slack, so exactly size bytes stay mapped.
    if (start != raw)
        munmap(raw, static_cast<std::size_t>(start - raw));
    if (start != raw + slack)
        munmap(start + size, static_cast<std::size_t>(raw + slack - start));
    madvise(start, size, MADV_HUGEPAGE); // a hint: without it the pages are small
    return start;
}

void Unmap(void* inMemory, std::size_t inSize)
{
    munmap(inMemory, MappedSize(inSize));
}

void GiveBackPages(void* inBlock, std::size_t inSize)
{
    const auto pageSize = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    // Only pages wholly inside the block may go, as its edges can share a page with other data.
    // With 4096-byte pages, a block of 10000 bytes that starts 100 into a page skips 3996 and
    // gives back one page. Private anonymous pages read as zero afterwards.
    const std::size_t before = (pageSize - reinterpret_cast<std::uintptr_t>(inBlock) % pageSize) % pageSize;
    if (inSize >= before + pageSize)
        madvise(static_cast<char*>(inBlock) + before, (inSize - before) / pageSize * pageSize, MADV_DONTNEED);
}

void GiveBackFreedPages()
{
    malloc_trim(0);
}

} // namespace tzacore::memory
