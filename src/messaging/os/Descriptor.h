#pragma once

#include "core/TqString.h"

#include <cstdint>
#include <span>

namespace TqObjects::os {

/// An open file, which no launched program inherits. Only the sources of this folder use it.
class Descriptor
{
public:
    enum class IfLocked
    {
        kWait,
        kFail,
    };

    /// inFlags are those of open(2). A new file is for its owner alone unless inMode says otherwise.
    Descriptor(const TqString& inPath, int inFlags, unsigned inMode = 0600);
    ~Descriptor();
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    bool isOpen() const { return mNumber >= 0; }
    int number() const { return mNumber; }

    /// Each is true only when all the bytes were moved.
    bool readAt(std::uint64_t inOffset, std::span<std::byte> outBytes) const;
    bool writeAt(std::uint64_t inOffset, std::span<const std::byte> inBytes) const;

    /// As much of the file as can be read.
    TqString readAll() const;

    /// The lock belongs to this object, not to its thread, and ends with it or with the process.
    bool lockByte(int inOffset, IfLocked inIfLocked);
    bool isByteLockedByAnother(int inOffset) const;

private:
    int mNumber;
    bool mHoldsLock = false;
};

} // namespace TqObjects::os
