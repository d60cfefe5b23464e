#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace VantrelXMP {

using FileOffset = std::uint64_t;

enum class ByteOrder
{
    kBigEndian,
    kLittleEndian,
};

/// A number inside a file.
struct NumberField
{
    FileOffset offset = 0;
    std::size_t width = 0; ///< in bytes
    ByteOrder order = ByteOrder::kBigEndian;
};

std::uint64_t DecodeNumber(std::string_view inBytes, ByteOrder inOrder);

/// Raises XMP_Error for a number that does not fit.
std::string EncodeNumber(std::uint64_t inNumber, std::size_t inWidth, ByteOrder inOrder);

/// A regular file that is read and changed in place. The changes are one transaction: unless Commit is
/// reached, the destructor puts every byte back. Failures raise XMP_Error.
///
/// Nothing is flushed to the disk, which would take as long as writing out all of the media.
class MediaFile
{
public:
    enum class Access
    {
        kRead,
        kUpdate,
        kCreate, ///< made, or emptied when it exists
    };

    /// Raises nothing: ask IsOpen.
    MediaFile(std::u16string_view inPath, Access inAccess);
    ~MediaFile();
    MediaFile(const MediaFile&) = delete;
    MediaFile& operator=(const MediaFile&) = delete;

    bool IsOpen() const { return mDescriptor >= 0; }
    const std::u16string& GetPath() const { return mPath; }
    FileOffset GetSize() const { return mSize; }

    bool Contains(FileOffset inOffset, std::uint64_t inCount) const
    {
        return inOffset <= mSize && inCount <= mSize - inOffset;
    }

    std::string Read(FileOffset inOffset, std::uint64_t inCount) const;
    std::uint64_t Read(const NumberField& inField) const;

    /// May reach past the end.
    void Write(FileOffset inOffset, std::string_view inBytes);
    void Write(const NumberField& inField, std::uint64_t inNumber);

    /// Appends [inBegin, inEnd) of inSource, which may be this file, a piece at a time.
    void Append(const MediaFile& inSource, FileOffset inBegin, FileOffset inEnd);

    void Commit();

private:
    struct Overwritten
    {
        FileOffset offset;
        std::string bytes;
        std::uint64_t zeros = 0; ///< in place of bytes, a run of zeros this long
    };

    void KeepForRollBack(FileOffset inOffset, std::uint64_t inCount);
    bool TryWrite(FileOffset inOffset, std::string_view inBytes) const noexcept;
    void RollBack() noexcept;

    std::u16string mPath;
    int mDescriptor = -1;
    FileOffset mSize = 0;
    FileOffset mCommittedSize = 0;
    bool mIsChanged = false;
    std::vector<Overwritten> mOverwritten;
};

} // namespace VantrelXMP
