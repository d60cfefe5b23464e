#pragma once

#include <cstddef>

namespace TqObjects {

/// The root of the library's classes. They come from the C heap, whichever global operator new the
/// application has put in place.
class TqHeap
{
public:
    virtual ~TqHeap() = default;

    static void* operator new(std::size_t inSize);
    static void operator delete(void* inMemory);
};

} // namespace TqObjects
