#include "os/Descriptor.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace TqObjects::os {
namespace {

flock exclusiveLockOn(int inOffset)
{
    return {.l_type = F_WRLCK, .l_whence = SEEK_SET, .l_start = inOffset, .l_len = 1};
}

/// Calls pread or pwrite until all the bytes are moved.
template <class Transfer, class Byte>
bool transferAll(Transfer inTransfer, int inFile, std::uint64_t inOffset, std::span<Byte> inBytes)
{
    while (!inBytes.empty()) {
        const ssize_t moved =
            TEMP_FAILURE_RETRY(inTransfer(inFile, inBytes.data(), inBytes.size(), inOffset));
        if (moved <= 0)
            return false;
        inBytes = inBytes.subspan(moved);
        inOffset += moved;
    }
    return true;
}

} // namespace

Descriptor::Descriptor(const TqString& inPath, int inFlags, unsigned inMode)
    : mNumber(open(inPath.c_str(), inFlags | O_CLOEXEC, inMode))
{}

Descriptor::~Descriptor()
{
    // Closing alone would leave the lock to a child that another thread has forked but not yet replaced.
    if (mHoldsLock) {
        flock wholeFile{.l_type = F_UNLCK, .l_whence = SEEK_SET};
        fcntl(mNumber, F_OFD_SETLK, &wholeFile);
    }
    if (isOpen())
        close(mNumber);
}

bool Descriptor::readAt(std::uint64_t inOffset, std::span<std::byte> outBytes) const
{
    return transferAll(pread, mNumber, inOffset, outBytes);
}

bool Descriptor::writeAt(std::uint64_t inOffset, std::span<const std::byte> inBytes) const
{
    return transferAll(pwrite, mNumber, inOffset, inBytes);
}

TqString Descriptor::readAll() const
{
    TqString text;
    char block[4096];
    while (true) {
        const ssize_t size = TEMP_FAILURE_RETRY(pread(mNumber, block, sizeof block, text.length()));
        if (size <= 0)
            return text;
        text << std::string_view(block, size);
    }
}

bool Descriptor::lockByte(int inOffset, IfLocked inIfLocked)
{
    flock lock = exclusiveLockOn(inOffset);
    const int command = inIfLocked == IfLocked::kWait ? F_OFD_SETLKW : F_OFD_SETLK;
    const bool locked = TEMP_FAILURE_RETRY(fcntl(mNumber, command, &lock)) == 0;
    mHoldsLock |= locked;
    return locked;
}

bool Descriptor::isByteLockedByAnother(int inOffset) const
{
    flock lock = exclusiveLockOn(inOffset);
    return fcntl(mNumber, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
}

} // namespace TqObjects::os
