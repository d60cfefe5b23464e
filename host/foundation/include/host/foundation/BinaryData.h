/*
 * Holds a byte string behind a shared pointer to const, so a copy costs a reference count and not
 * the bytes.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace SV {

/// Bytes that never change. Copies share them, also between threads.
class BinaryData
{
public:
    BinaryData() = default;
    explicit BinaryData(std::string inBytes) : mBytes(std::make_shared<const std::string>(std::move(inBytes)))
    {}

    // The view lasts only while some BinaryData shares the string; a null mBytes reads as empty.
    std::string_view GetBytes() const { return mBytes ? *mBytes : std::string_view(); }
    std::size_t GetSize() const { return GetBytes().size(); }
    bool IsEmpty() const { return GetBytes().empty(); }

    bool operator==(const BinaryData& inOther) const { return GetBytes() == inOther.GetBytes(); }

private:
    std::shared_ptr<const std::string> mBytes;
};

} // namespace SV
