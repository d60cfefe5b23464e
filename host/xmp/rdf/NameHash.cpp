/*
 * Hashes texts and names with SipHash under a key that the first call draws and the process then
 * keeps. Equal texts thus hash alike within one process but not across processes, so a hash must
 * not be stored or sent.
 */
#include "NameHash.h"

#include <array>
#include <bit>
#include <cerrno>
#include <cstring>
#include <system_error>

#include <sys/random.h>

namespace VantrelXMP {
namespace {

using Key = std::array<std::uint64_t, 2>;

Key DrawKey()
{
    Key key{};
    // A signal may interrupt the call before it has drawn anything, so that case alone is tried
    // again.
    while (getrandom(key.data(), sizeof key, 0) < 0) {
        if (errno != EINTR)
            throw std::system_error(errno, std::generic_category(), "getrandom");
    }
    return key;
}

const Key& ProcessKey()
{
    // Initialised once even when threads race here; if the draw throws, the next call tries again.
    static const Key key = DrawKey();
    return key;
}

/// SipHash-2-4: a keyed hash that is short work for short texts.
class SipHash
{
public:
    explicit SipHash(const Key& inKey)
        : mV{inKey[0] ^ 0x736f6d6570736575, inKey[1] ^ 0x646f72616e646f6d, inKey[0] ^ 0x6c7967656e657261,
             inKey[1] ^ 0x7465646279746573}
    {}

    // Uses up the state, hence the && that asks for a fresh hasher for each text.
    std::uint64_t Of(std::string_view inText) &&
    {
        std::size_t at = 0;
        for (; at + sizeof(std::uint64_t) <= inText.size(); at += sizeof(std::uint64_t)) {
            std::uint64_t word = 0;
            std::memcpy(&word, inText.data() + at, sizeof word);
            Absorb(word);
        }
        // The length modulo 256 goes in the top byte and the up to 7 bytes left over below it. Of
        // 11 bytes, 8 form a word, and the last word is 11 << 56 with three bytes in its low 24
        // bits.
        std::uint64_t last = static_cast<std::uint64_t>(inText.size()) << 56;
        for (std::size_t byte = 0; at + byte < inText.size(); ++byte)
            last |= static_cast<std::uint64_t>(static_cast<unsigned char>(inText[at + byte])) << (8 * byte);
        Absorb(last);
        mV[2] ^= 0xFF;
        for (int round = 0; round < 4; ++round)
            Round();
        return mV[0] ^ mV[1] ^ mV[2] ^ mV[3];
    }

private:
    void Absorb(std::uint64_t inWord)
    {
        mV[3] ^= inWord;
        Round();
        Round();
        mV[0] ^= inWord;
    }

    void Round()
    {
        auto& [v0, v1, v2, v3] = mV;
        v0 += v1;
        v1 = std::rotl(v1, 13) ^ v0;
        v0 = std::rotl(v0, 32);
        v2 += v3;
        v3 = std::rotl(v3, 16) ^ v2;
        v0 += v3;
        v3 = std::rotl(v3, 21) ^ v0;
        v2 += v1;
        v1 = std::rotl(v1, 17) ^ v2;
        v2 = std::rotl(v2, 32);
    }

    std::array<std::uint64_t, 4> mV;
};

} // namespace

std::uint64_t HashOf(std::string_view inText)
{
    return SipHash(ProcessKey()).Of(inText);
}

// The prefix is left out, so a name hashes alike under whatever prefix it came. The rotation keeps
// two equal halves from cancelling to 0.
std::uint64_t HashOf(const Name& inName)
{
    // The two halves are hashed apart, so that no two names give one text.
    return std::rotl(HashOf(inName.local), 1) ^ HashOf(inName.space.uri);
}

} // namespace VantrelXMP
