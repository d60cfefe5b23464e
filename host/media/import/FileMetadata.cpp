#include "import/FileMetadata.h"

#include <host/media/Importer.h>

#include <host/foundation/LogFile.h>
#include <host/foundation/Strings.h>
#include <host/xmp/Files.h>

namespace Zorrin {
namespace {

/// Nothing, and the reason in outRefusal, for XMP that cannot be read.
std::optional<VantrelXMP::TXMPMeta> ReadMetadata(std::u16string_view inPath, std::string& outRefusal)
{
    try {
        VantrelXMP::TXMPFiles file;
        return file.OpenFile(inPath, VantrelXMP::OpenMode::kRead) ? file.GetXMP() : std::nullopt;
    } catch (const VantrelXMP::XMP_Error& inError) {
        outRefusal = inError.what();
        return std::nullopt;
    }
}

} // namespace

SV::BinaryData ReadMetadataFromPath(std::u16string_view inPath)
{
    std::string notNeeded;
    const auto meta = ReadMetadata(inPath, notNeeded);
    return meta ? SV::BinaryData(meta->SerializeToBuffer()) : SV::BinaryData();
}

std::optional<VantrelXMP::TXMPMeta> ReadSourceTree(std::u16string_view inPath)
{
    std::string refusal;
    std::optional<VantrelXMP::TXMPMeta> meta = ReadMetadata(inPath, refusal);
    if (!refusal.empty()) // media whose XMP is damaged can still be encoded
        LogSourceXMPLeftOut(refusal);
    return meta;
}

void LogSourceXMPLeftOut(std::string_view inReason) noexcept
{
    try {
        KOV::foundation::LogFile::GetInstance().WriteToLog(u"The source's XMP is left out: " +
                                                           tzacore::utility::UTF8to16(inReason) + u".");
    } catch (...) {
        // A log that cannot be written is no failure of the import.
    }
}

void FlushPendingMetadataWrites(const std::function<void()>& inWhenDone)
{
    inWhenDone();
}

} // namespace Zorrin
