#include "HashIndex.h"

#include <random>

namespace Lodo {
namespace {

/// A key of this process's own, so that names written into a file cannot be chosen to fall on one slot.
struct Key
{
    std::uint64_t first;
    std::uint64_t second;
};

Key MakeKey()
{
    std::random_device random;
    const auto word = [&] { return (std::uint64_t(random()) << 32) | random(); };
    return {word(), word()};
}

std::uint64_t RotateLeft(std::uint64_t inWord, int inBits)
{
    return (inWord << inBits) | (inWord >> (64 - inBits));
}

/// A keyed hash with one compression and three finishing rounds.
class KeyedHash
{
public:
    explicit KeyedHash(const Key& inKey)
        : mV0(inKey.first ^ 0x736f6d6570736575), mV1(inKey.second ^ 0x646f72616e646f6d),
          mV2(inKey.first ^ 0x6c7967656e657261), mV3(inKey.second ^ 0x7465646279746573)
    {}

    std::uint64_t Of(std::string_view inText)
    {
        std::size_t offset = 0;
        for (; offset + 8 <= inText.size(); offset += 8)
            Absorb(WordAt(inText, offset, 8));
        Absorb(WordAt(inText, offset, inText.size() - offset) | (std::uint64_t(inText.size()) << 56));
        mV2 ^= 0xff;
        for (int round = 0; round < 3; ++round)
            Round();
        return mV0 ^ mV1 ^ mV2 ^ mV3;
    }

private:
    static std::uint64_t WordAt(std::string_view inText, std::size_t inOffset, std::size_t inSize)
    {
        std::uint64_t word = 0;
        for (std::size_t byte = 0; byte < inSize; ++byte)
            word |= std::uint64_t(static_cast<unsigned char>(inText[inOffset + byte])) << (8 * byte);
        return word;
    }

    void Absorb(std::uint64_t inWord)
    {
        mV3 ^= inWord;
        Round();
        mV0 ^= inWord;
    }

    void Round()
    {
        mV0 += mV1;
        mV1 = RotateLeft(mV1, 13) ^ mV0;
        mV0 = RotateLeft(mV0, 32);
        mV2 += mV3;
        mV3 = RotateLeft(mV3, 16) ^ mV2;
        mV0 += mV3;
        mV3 = RotateLeft(mV3, 21) ^ mV0;
        mV2 += mV1;
        mV1 = RotateLeft(mV1, 17) ^ mV2;
        mV2 = RotateLeft(mV2, 32);
    }

    std::uint64_t mV0, mV1, mV2, mV3;
};

} // namespace

std::size_t HashIndex::HashOf(std::string_view inText)
{
    static const Key key = MakeKey();
    return KeyedHash(key).Of(inText);
}

} // namespace Lodo
