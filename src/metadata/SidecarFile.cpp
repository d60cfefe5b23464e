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

/// Enough for the declarations and comments that may come before a packet's root.
constexpr std::size_t kHeadSize = 4096;

std::string ReadHead(const fs::path& inPath)
{
    std::ifstream stream(inPath, std::ios::binary);
    std::string head(kHeadSize, '\0');
    stream.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(std::max<std::streamsize>(stream.gcount(), 0)));
    return head;
}

/// Declarations, processing instructions and comments, which come before the root of an XML document.
bool IsPrologue(std::string_view inTag)
{
    return inTag.starts_with("<?") || inTag.starts_with("<!");
}

/// An empty file, or XML whose root is the packet's wrapper or its RDF. Text in UTF-16 reads the same once
/// its zero bytes are gone.
bool HoldsOnlyAPacket(std::string inHead)
{
    std::erase(inHead, '\0');
    std::string_view text = inHead;
    for (;;) {
        const std::size_t begin = text.find('<');
        if (begin == std::string_view::npos)
            return text.find_first_not_of(" \t\r\n\xEF\xBB\xBF\xFE\xFF") == std::string_view::npos;
        text.remove_prefix(begin);
        if (!IsPrologue(text))
            break;
        const std::size_t end = text.find(text.starts_with("<!--") ? "-->" : ">");
        if (end == std::string_view::npos)
            return false;
        text.remove_prefix(end + 1);
    }
    const std::string_view name = text.substr(1, text.find_first_of(" \t\r\n/>") - 1);
    return name.ends_with(":xmpmeta") || name.ends_with(":RDF");
}

} // namespace

SidecarFile::SidecarFile(std::u16string inPath, std::vector<std::u16string> inJobFiles)
    : mPath(std::move(inPath)), mJobFiles(std::move(inJobFiles))
{}

SidecarFile::~SidecarFile() = default;

bool SidecarFile::MayReplace() const
{
    const fs::path path(UTF16to8(mPath));
    std::error_code error;
    const fs::file_status status = fs::symlink_status(path, error);
    if (status.type() == fs::file_type::not_found || fs::is_symlink(status))
        return true;
    if (error || !fs::is_regular_file(status))
        return false;
    const auto isJobFile = [&](const std::u16string& inFile) {
        return ZUL::PathUtils::IsSameFile(mPath, inFile);
    };
    return std::ranges::none_of(mJobFiles, isJobFile) && HoldsOnlyAPacket(ReadHead(path));
}

bool SidecarFile::Prepare(std::string_view inText)
{
    if (mPath.empty() || !MayReplace())
        return false;
    auto save = std::make_unique<SafeSave>(File(mPath));
    if (save->CheckTarget() || save->GetTempFile().Append(inText))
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
    if (MayReplace() && !tzacore::filesupport::CheckReplaceable(File(mPath)))
        fs::remove(fs::path(UTF16to8(mPath)), error);
}

} // namespace Ortiva
