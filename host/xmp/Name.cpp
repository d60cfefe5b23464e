#include <host/xmp/Name.h>

#include <algorithm>
#include <atomic>
#include <new>

namespace VantrelXMP {
namespace {

/// A block of a count and texts behind it.
template <class Header>
Header* Allocate(std::size_t inTextSize)
{
    return static_cast<Header*>(::operator new(sizeof(Header) + inTextSize));
}

char* TextsOf(void* inHeader, std::size_t inHeaderSize)
{
    return static_cast<char*>(inHeader) + inHeaderSize;
}

} // namespace

/// Different objects of the data model may share names on different threads, hence the atomic counts.
struct SharedName::Record
{
    struct Space
    {
        std::atomic<std::uint32_t> count;
        std::uint32_t uriSize;
        std::uint32_t prefixSize;

        std::string_view Uri() const { return {TextsOf(const_cast<Space*>(this), sizeof(Space)), uriSize}; }
        std::string_view Prefix() const { return {Uri().data() + uriSize, prefixSize}; }
    };

    std::atomic<std::uint32_t> count;
    std::uint32_t localSize;
    Space* space;

    std::string_view Local() const { return {TextsOf(const_cast<Record*>(this), sizeof(Record)), localSize}; }

    static Record* Make(Space* inSpace, std::string_view inLocal)
    {
        Record* const record = Allocate<Record>(inLocal.size());
        new (record) Record{{1}, static_cast<std::uint32_t>(inLocal.size()), inSpace};
        std::ranges::copy(inLocal, TextsOf(record, sizeof(Record)));
        ++inSpace->count;
        return record;
    }

    static Space* MakeSpace(const Namespace& inSpace)
    {
        Space* const space = Allocate<Space>(inSpace.uri.size() + inSpace.prefix.size());
        new (space) Space{{0},
                          static_cast<std::uint32_t>(inSpace.uri.size()),
                          static_cast<std::uint32_t>(inSpace.prefix.size())};
        char* const texts = TextsOf(space, sizeof(Space));
        std::ranges::copy(inSpace.uri, texts);
        std::ranges::copy(inSpace.prefix, texts + inSpace.uri.size());
        return space;
    }

    static void Release(Record* inRecord) noexcept
    {
        if (!inRecord || inRecord->count.fetch_sub(1, std::memory_order_acq_rel) != 1)
            return;
        Space* const space = inRecord->space;
        inRecord->~Record();
        ::operator delete(inRecord);
        if (space->count.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            space->~Space();
            ::operator delete(space);
        }
    }
};

SharedName::SharedName(const Name& inName)
    : mRecord(Record::Make(Record::MakeSpace(inName.space), inName.local))
{}

SharedName::SharedName(const SharedName& inSameSpace, std::string_view inLocal)
    : mRecord(Record::Make(inSameSpace.mRecord->space, inLocal))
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

Name SharedName::Get() const
{
    return {{mRecord->space->Uri(), mRecord->space->Prefix()}, mRecord->Local()};
}

} // namespace VantrelXMP
