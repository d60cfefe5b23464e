#pragma once

#include <host/xmp/Meta.h>

namespace VantrelXMP {

class Container;

enum class OpenMode
{
    kRead,

    /// Never moves media data. A QuickTime movie header that outgrows its room moves behind the media.
    kUpdate,

    /// Keeps a movie header in front of the media, even when that takes a copy of the file.
    kUpdateAndOptimizeLayout,
};

/// The XMP of one media file: MP4 and its relatives, QuickTime, WAV or TIFF, told apart by content.
///
///     if (TXMPFiles file; file.OpenFile(path, OpenMode::kRead))
///         meta = file.GetXMP();
class TXMPFiles
{
public:
    /// Bracket an application's use of XMP in files. These handlers share no state, so both do nothing.
    static void Initialize();
    static void Terminate();

    TXMPFiles();

    /// Drops a packet that CloseFile has not committed.
    ~TXMPFiles();

    /// False for a file of any other kind, and for one that is missing or may not be opened in that mode.
    /// A file without XMP opens.
    [[nodiscard]] bool OpenFile(std::u16string_view inPath, OpenMode inMode);

    /// What PutXMP was given, else what the file holds. Nothing when it holds none or no file is open.
    /// Raises XMP_Error when the file's packet is damaged.
    std::optional<TXMPMeta> GetXMP() const;

    /// As GetXMP, and the text that it was parsed from in outPacket, which is left alone where there is no
    /// tree. The caller that keeps the text then has it without serializing the tree again.
    std::optional<TXMPMeta> GetXMP(std::string& outPacket) const;

    /// The text that PutXMP made and CloseFile is still to write, where there is one: the text of what GetXMP
    /// answers, as our writer writes it.
    std::optional<std::string_view> GetPutXMPText() const;

    /// False unless a file is open for update and the packet IsSmallEnough.
    bool CanPutXMP(const TXMPMeta& inMeta) const;

    /// Whether a packet of inPacketSize bytes, serialized, is one that a file takes: with what a container
    /// adds to it, at most kLargestPacketWritten.
    static bool IsSmallEnough(std::size_t inPacketSize);

    /// Keeps the packet for CloseFile. Raises XMP_Error unless CanPutXMP.
    void PutXMP(const TXMPMeta& inMeta);

    /// Writes the packet of PutXMP, if any, in place of the file's. Raises XMP_Error when that fails; the
    /// file then has its media and its old XMP, and is closed all the same.
    void CloseFile();

private:
    bool CanHold(std::size_t inPacketSize) const;

    std::unique_ptr<Container> mContainer;
    OpenMode mMode = OpenMode::kRead;
    std::optional<std::string> mPendingPacket;
};

} // namespace VantrelXMP
