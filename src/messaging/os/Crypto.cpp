#include "os/Crypto.h"

#include <charconv>
#include <cstring>

// The newer EVP calls rest on global state, which OpenSSL frees at exit under the running pump thread.
#define OPENSSL_API_COMPAT 10101
#include <openssl/md5.h>
#include <sys/random.h>

namespace TqObjects::os {
namespace {

TqString toUnpaddedHex(const CryptoProvider::Block& inBytes)
{
    constexpr int kHexadecimal = 16;
    TqString text;
    for (const unsigned char byte : inBytes) {
        char digits[2];
        text << std::string_view(digits, std::to_chars(digits, std::end(digits), byte, kHexadecimal).ptr);
    }
    return text.toUpper();
}

} // namespace

CryptoProvider::Block CryptoProvider::md5(std::initializer_list<std::string_view> inPieces) const
{
    MD5_CTX state;
    MD5_Init(&state);
    for (const std::string_view piece : inPieces)
        MD5_Update(&state, piece.data(), piece.size());
    Block hash;
    MD5_Final(hash.data(), &state);
    return hash;
}

std::optional<CryptoProvider::Block> CryptoProvider::randomBlock() const
{
    Block bytes;
    if (getrandom(bytes.data(), bytes.size(), 0) != std::ssize(bytes))
        return std::nullopt;
    return bytes;
}

TqString keyedDigest(std::string_view inText, std::string_view inKey)
{
    return toUnpaddedHex(getCryptoProvider().md5({inKey, "+", inText, "+", inKey}));
}

TqString makeRandomId()
{
    const auto bytes = getCryptoProvider().randomBlock();
    return bytes ? toUnpaddedHex(*bytes) : TqString();
}

std::uint32_t randomNumber()
{
    std::uint32_t number = 0;
    if (const auto bytes = getCryptoProvider().randomBlock())
        std::memcpy(&number, bytes->data(), sizeof number);
    return number / 2 + 1;
}

} // namespace TqObjects::os
