#pragma once

#include <cstddef>

/// Memory that is taken from and given back to the system itself, past the common heap.
namespace tzacore::memory {

/// What the processor maps in one entry of its table of pages, where the system allows it.
inline constexpr std::size_t kHugePageSize = std::size_t{2} << 20;

/// inSize bytes of zeros, or nothing when the system has no more. A mapping of kHugePageSize or more starts
/// on a huge page and asks for huge pages, for memory that is read at random. Give it back with Unmap.
void* Map(std::size_t inSize);
void Unmap(void* inMemory, std::size_t inSize);

/// Tells the system that the pages wholly inside a block that is about to be freed are no longer needed. The
/// C library keeps the pages of a block that it took from its heap after the block is freed, so a long list
/// would otherwise still hold every room that it outgrew.
void GiveBackPages(void* inBlock, std::size_t inSize);

/// Asks the C library to give back the pages that all its freed blocks leave, also those among blocks in
/// use. Once many small blocks are freed, their pages would otherwise stay under the work that follows. It
/// walks the whole heap, so it is for the end of a large structure, not for each block.
void GiveBackFreedPages();

} // namespace tzacore::memory
