#include "core/TqHeap.h"

#include <cstdlib>
#include <new>

namespace TqObjects {

void* TqHeap::operator new(std::size_t inSize)
{
    if (void* const memory = std::malloc(inSize))
        return memory;
    throw std::bad_alloc();
}

void TqHeap::operator delete(void* inMemory)
{
    std::free(inMemory);
}

} // namespace TqObjects
