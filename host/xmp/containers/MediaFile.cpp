/*
 * Reads and changes a file in place and can undo the changes. Each Write first keeps the old bytes
 * that it covers below mCommittedSize, then writes straight to the file. Commit only forgets what
 * was kept and takes the current size as the new baseline. Without it, the destructor writes the
 * kept bytes back and cuts off whatever was added.
 */
#include "MediaFile.h"

#include <host/foundation/Strings.h>
#include <host/xmp/Error.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <system_error>
#include <tuple>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace VantrelXMP {
namespace {

constexpr std::uint64_t kCopyPieceSize = 1 << 18;
constexpr int kBitsPerByte = 8;

int OpenFlags(MediaFile::Access inAccess)
{
    // Without O_NONBLOCK, opening a pipe would wait for its other end.
    constexpr int kAlways = O_CLOEXEC | O_NONBLOCK;
    if (inAccess == MediaFile::Access::kRead)
        return kAlways | O_RDONLY;
    return kAlways | O_RDWR | (inAccess == MediaFile::Access::kCreate ? O_CREAT | O_TRUNC : 0);
}

/// Repeats pread or pwrite until all bytes have passed.
template <class Transfer, class Byte>
bool TransferAll(Transfer inTransfer, int inDescriptor, Byte* inBytes, std::size_t inCount,
                 FileOffset inOffset)
{
    // A transfer may pass fewer bytes than asked, so each round goes on behind the last. Only an
    // interrupted call is repeated; a count of 0, as pread gives at the end of the file, is a
    // failure.
    for (std::size_t done = 0; done < inCount;) {
        const ssize_t count =
            inTransfer(inDescriptor, inBytes + done, inCount - done, static_cast<off_t>(inOffset + done));
        if (count > 0)
            done += static_cast<std::size_t>(count);
        else if (count == 0 || errno != EINTR)
            return false;
    }
    return true;
}

} // namespace

std::uint64_t DecodeNumber(std::string_view inBytes, ByteOrder inOrder)
{
    std::uint64_t number = 0;
    for (std::size_t i = 0; i < inBytes.size(); ++i) {
        // Takes the most significant byte first in either order. The bytes 01 02 give 258 as
        // big-endian and 2 * 256 + 1 = 513 as little-endian.
        const char byte = inBytes[inOrder == ByteOrder::kBigEndian ? i : inBytes.size() - 1 - i];
        number = number << kBitsPerByte | static_cast<unsigned char>(byte);
    }
    return number;
}

std::string EncodeNumber(std::uint64_t inNumber, std::size_t inWidth, ByteOrder inOrder)
{
    std::string bytes;
    // Produces the lowest byte first, and whatever remains of the number after inWidth bytes did
    // not fit. 258 in four bytes becomes 02 01 00 00, reversed for big-endian; 256 in one byte
    // leaves 1 and raises the error.
    for (; bytes.size() < inWidth; inNumber >>= kBitsPerByte)
        bytes += static_cast<char>(inNumber);
    if (inNumber != 0)
        throw XMP_Error("The file would grow too large for its format");
    if (inOrder == ByteOrder::kBigEndian)
        std::ranges::reverse(bytes);
    return bytes;
}

MediaFile::MediaFile(std::u16string_view inPath, Access inAccess) : mPath(inPath)
{
    // c_str would end at the embedded zero, and open would then get a shorter path that names
    // another file.
    if (inPath.find(u'\0') != std::u16string_view::npos)
        return;
    const int descriptor = open(tzacore::utility::UTF16to8(inPath).c_str(), OpenFlags(inAccess), DEFFILEMODE);
    if (descriptor < 0)
        return;
    // Anything but a regular file is closed again, which leaves mDescriptor at -1 and IsOpen
    // false.
    if (struct stat status{}; fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode)) {
        mDescriptor = descriptor;
        mSize = mCommittedSize = static_cast<FileOffset>(status.st_size);
    } else {
        close(descriptor);
    }
}

MediaFile::~MediaFile()
{
    // Has to come before close, since rolling back writes through the descriptor.
    if (mIsChanged)
        RollBack();
    if (IsOpen())
        close(mDescriptor);
}

std::string MediaFile::Read(FileOffset inOffset, std::uint64_t inCount) const
{
    // Checked before the string is allocated, so a huge count taken from a damaged file raises an
    // error instead of claiming that much memory.
    if (!Contains(inOffset, inCount))
        throw XMP_Error("The file is cut short");
    std::string bytes(inCount, '\0');
    if (!TransferAll(pread, mDescriptor, bytes.data(), bytes.size(), inOffset))
        throw XMP_Error("The file could not be read");
    return bytes;
}

std::uint64_t MediaFile::Read(const NumberField& inField) const
{
    return DecodeNumber(Read(inField.offset, inField.width), inField.order);
}

void MediaFile::Write(FileOffset inOffset, std::string_view inBytes)
{
    // Has to precede the write, which destroys the old bytes. Only those below mCommittedSize are
    // kept: with 100 bytes committed, writing 20 at offset 90 keeps 10, and truncation removes the
    // rest.
    if (inOffset < mCommittedSize)
        KeepForRollBack(inOffset, std::min(inBytes.size(), mCommittedSize - inOffset));
    // Set before the attempt, because a write that fails may already have changed some bytes.
    mIsChanged = true;
    if (!TryWrite(inOffset, inBytes))
        throw XMP_Error("The file could not be written: " + std::generic_category().message(errno));
    mSize = std::max(mSize, inOffset + inBytes.size());
}

void MediaFile::Write(const NumberField& inField, std::uint64_t inNumber)
{
    Write(inField.offset, EncodeNumber(inNumber, inField.width, inField.order));
}

void MediaFile::Append(const MediaFile& inSource, FileOffset inBegin, FileOffset inEnd)
{
    // mSize is read afresh for each piece and grows with it, while inEnd stays fixed, so the loop
    // ends even when the file is appended to itself.
    for (FileOffset offset = inBegin; offset < inEnd; offset += kCopyPieceSize)
        Write(mSize, inSource.Read(offset, std::min(kCopyPieceSize, inEnd - offset)));
}

void MediaFile::Commit()
{
    mOverwritten.clear();
    mCommittedSize = mSize;
    mIsChanged = false;
}

/// The room that a file keeps for its packet is as large as the packet, and mostly zeros. A piece of zeros is
/// kept as its length, so that filling that room does not take as much memory again.
void MediaFile::KeepForRollBack(FileOffset inOffset, std::uint64_t inCount)
{
    const FileOffset end = inOffset + inCount;
    // Goes piece by piece so that zeros are found per piece. No run is longer than kCopyPieceSize,
    // which RollBack relies on when it takes them from kZeros.
    for (FileOffset offset = inOffset; offset < end; offset += kCopyPieceSize) {
        std::string bytes = Read(offset, std::min(kCopyPieceSize, end - offset));
        if (bytes.find_first_not_of('\0') == std::string::npos)
            mOverwritten.push_back({.offset = offset, .bytes = {}, .zeros = bytes.size()});
        else
            mOverwritten.push_back({.offset = offset, .bytes = std::move(bytes)});
    }
}

bool MediaFile::TryWrite(FileOffset inOffset, std::string_view inBytes) const noexcept
{
    return TransferAll(pwrite, mDescriptor, inBytes.data(), inBytes.size(), inOffset);
}

/// Only bytes that already have their place on the disk are written, so this works on a full one too.
void MediaFile::RollBack() noexcept
{
    static constexpr std::array<char, kCopyPieceSize> kZeros{};
    // Newest first: where a place was written twice, the older record holds the committed bytes
    // and must be the last to land.
    for (auto change = mOverwritten.rbegin(); change != mOverwritten.rend(); ++change)
        TryWrite(change->offset,
                 change->zeros ? std::string_view(kZeros.data(), change->zeros) : change->bytes);
    std::ignore = ftruncate(mDescriptor, static_cast<off_t>(mCommittedSize));
}

} // namespace VantrelXMP
