#include "os/Descriptor.h"

#include <algorithm>
#include <cerrno>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace TqObjects::os {
namespace {

/// A lock is held for a moment, or for as long as a large write lasts: the first looks come quickly, the
/// later ones cost little.
constexpr std::chrono::milliseconds kFirstLookInterval(1);
constexpr std::chrono::milliseconds kLongestLookInterval(20);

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

bool Descriptor::lockByte(int inOffset, std::chrono::milliseconds inLongestWait)
{
    // A blocking fcntl would wait for as long as the holder likes, and restarts after every signal.
    const auto deadline = std::chrono::steady_clock::now() + inLongestWait;
    for (auto interval = kFirstLookInterval;; interval = std::min(interval * 2, kLongestLookInterval)) {
        flock lock = exclusiveLockOn(inOffset);
        if (fcntl(mNumber, F_OFD_SETLK, &lock) == 0) {
            mHoldsLock = true;
            return true;
        }
        const auto now = std::chrono::steady_clock::now();
        if ((errno != EAGAIN && errno != EACCES && errno != EINTR) || now >= deadline)
            return false;
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(interval, deadline - now));
    }
}

void Descriptor::unlockByte(int inOffset)
{
    flock lock = exclusiveLockOn(inOffset);
    lock.l_type = F_UNLCK;
    fcntl(mNumber, F_OFD_SETLK, &lock);
}

bool Descriptor::isByteLockedByAnother(int inOffset) const
{
    flock lock = exclusiveLockOn(inOffset);
    return fcntl(mNumber, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
}

std::uint64_t Descriptor::size() const
{
    struct stat status = {};
    return fstat(mNumber, &status) == 0 ? static_cast<std::uint64_t>(status.st_size) : 0;
}

bool Descriptor::holdsData(std::uint64_t inBegin, std::uint64_t inEnd) const
{
    if (inEnd > size() || inBegin > inEnd)
        return false;
    if (inBegin == inEnd)
        return true;
    // A file system without holes answers the end of the file.
    const off_t hole = lseek(mNumber, static_cast<off_t>(inBegin), SEEK_HOLE);
    return hole >= 0 && static_cast<std::uint64_t>(hole) >= inEnd;
}

bool Descriptor::isPrivateFile() const
{
    struct stat status = {};
    return fstat(mNumber, &status) == 0 && S_ISREG(status.st_mode) && status.st_nlink <= 1;
}

} // namespace TqObjects::os
