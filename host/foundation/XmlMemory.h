#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include <expat.h>

namespace tzacore::xml {

/// The memory of one Expat parser, taken from the system in large blocks and given back whole when the parser
/// is gone. Expat keeps every distinct name of a document until the end, in many small pieces; from the
/// common heap they would stay behind, scattered among what the reader built, after the parser was freed.
/// A large document's memory is in huge pages, as Expat reads its tables of names at random.
class ParserMemory
{
public:
    ParserMemory() = default;
    ~ParserMemory();
    ParserMemory(const ParserMemory&) = delete;
    ParserMemory& operator=(const ParserMemory&) = delete;

    /// For XML_ParserCreate_MM. Its functions take the memory of the innermost Use on this thread.
    static const XML_Memory_Handling_Suite kSuite;

    /// Makes this the memory that Expat gets on this thread while the object lives.
    class Use
    {
    public:
        explicit Use(ParserMemory& inMemory);
        ~Use();
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;

    private:
        ParserMemory* mOuter;
    };

private:
    void* Allocate(std::size_t inSize);

    static void* Malloc(std::size_t inSize);
    static void* Realloc(void* inBlock, std::size_t inSize);
    static void Free(void* inBlock);

    std::vector<std::pair<void*, std::size_t>> mChunks; ///< and their sizes
    char* mNext = nullptr;
    char* mEnd = nullptr;
};

} // namespace tzacore::xml
