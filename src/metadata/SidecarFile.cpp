#include "SidecarFile.h"

#include "Text.h"

#include <host/foundation/PathUtils.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace Ortiva {
namespace {

namespace fs = std::filesystem;
using tzacore::filesupport::File;
using tzacore::filesupport::SafeSave;

/// Enough for the declaration and the instruction that may come before a packet's root.
constexpr std::size_t kHeadSize = 4096;

std::string ReadHead(const fs::path& inPath)
{
    std::ifstream stream(inPath, std::ios::binary);
    std::string head(kHeadSize, '\0');
    stream.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(std::max<std::streamsize>(stream.gcount(), 0)));
    return head;
}

void SkipWhiteSpace(std::string_view& ioText)
{
    ioText.remove_prefix(std::min(ioText.find_first_not_of(" \t\r\n"), ioText.size()));
}

/// Skips inTag where white space or one of inEnds follows it.
bool SkipTag(std::string_view& ioText, std::string_view inTag, std::string_view inEnds)
{
    if (!ioText.starts_with(inTag) || ioText.size() == inTag.size())
        return false;
    const char next = ioText[inTag.size()];
    if (std::string_view(" \t\r\n").find(next) == std::string_view::npos &&
        inEnds.find(next) == std::string_view::npos)
        return false;
    ioText.remove_prefix(inTag.size());
    return true;
}

/// XML whose root is the packet's wrapper or its RDF, with nothing before it but a byte-order mark, white
/// space, an XML declaration and the packet's own instruction. Text in UTF-16 reads the same once its zero
/// bytes are gone.
bool BeginsAsAPacket(std::string inHead)
{
    std::erase(inHead, '\0');
    std::string_view text = inHead;
    for (const std::string_view mark : {"\xEF\xBB\xBF", "\xFE\xFF", "\xFF\xFE"}) {
        if (text.starts_with(mark)) {
            text.remove_prefix(mark.size());
            break;
        }
    }
    for (const std::string_view instruction : {"<?xml", "<?xpacket"}) {
        SkipWhiteSpace(text);
        if (SkipTag(text, instruction, "?")) {
            const std::size_t end = text.find("?>");
            if (end == std::string_view::npos)
                return false;
            text.remove_prefix(end + 2);
        }
    }
    SkipWhiteSpace(text);
    return SkipTag(text, "<x:xmpmeta", "/>") || SkipTag(text, "<rdf:RDF", "/>");
}

} // namespace

SidecarFile::SidecarFile(std::u16string inPath, std::vector<std::u16string> inJobFiles)
    : mPath(std::move(inPath)), mJobFiles(std::move(inJobFiles))
{}

SidecarFile::~SidecarFile() = default;

/// What the safe save would replace, and of a regular file only an earlier sidecar.
bool SidecarFile::MayReplace() const
{
    if (tzacore::filesupport::CheckReplaceable(File(mPath)))
        return false;
    const fs::path path(UTF16to8(mPath));
    std::error_code error;
    if (!fs::is_regular_file(fs::symlink_status(path, error)))
        return true; // nothing, or a link, which gives way
    const auto isJobFile = [&](const std::u16string& inFile) {
        return ZUL::PathUtils::IsSameFile(mPath, inFile);
    };
    return std::ranges::none_of(mJobFiles, isJobFile) && BeginsAsAPacket(ReadHead(path));
}

/// The line end is written by itself, since a packet may be large.
bool SidecarFile::Prepare(std::string_view inPacket)
{
    if (mPath.empty() || !MayReplace())
        return false;
    auto save = std::make_unique<SafeSave>(File(mPath));
    if (save->CheckTarget() || save->GetTempFile().Append(inPacket) || save->GetTempFile().Append("\n"))
        return false;
    mSave = std::move(save);
    return true;
}

bool SidecarFile::Commit() noexcept
{
    if (mPath.empty())
        return true;
    try {
        // Asked again: the name may have changed hands while the output was being finished.
        if (mSave && MayReplace() && !mSave->Commit())
            return true;
        mSave.reset();
        RemoveEarlierSidecar();
    } catch (...) {
        // Nothing more can be done for it; the caller learns that it is not written.
    }
    return false;
}

/// Describes an output that is gone. A write-protected one is the user's to remove.
void SidecarFile::RemoveEarlierSidecar() const
{
    std::error_code error;
    if (MayReplace())
        fs::remove(fs::path(UTF16to8(mPath)), error);
}

} // namespace Ortiva
