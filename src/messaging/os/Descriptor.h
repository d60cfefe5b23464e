#pragma once

#include "core/TqString.h"

#include <chrono>
#include <cstdint>
#include <span>

namespace TqObjects::os {

/// An open file, which no launched program inherits. Only the sources of this folder use it.
class Descriptor
{
public:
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

    /// The lock belongs to this object, not to its thread, and ends with it or with the process. A holder
    /// that is stopped or hostile delays us by inLongestWait at most, and a signal still reaches its handler
    /// while we wait; zero asks once.
    bool lockByte(int inOffset, std::chrono::milliseconds inLongestWait = {});
    void unlockByte(int inOffset);
    bool isByteLockedByAnother(int inOffset) const;

    /// Of the file as it is now; 0 when it cannot be asked.
    std::uint64_t size() const;

    /// Whether [inBegin, inEnd) lies within the file and has no hole, so that it holds that many bytes.
    bool holdsData(std::uint64_t inBegin, std::uint64_t inEnd) const;

    /// A regular file with no other name, so that nothing written to it lands elsewhere.
    bool isPrivateFile() const;

private:
    int mNumber;
    bool mHoldsLock = false;
};

} // namespace TqObjects::os
