#include "import/FileMetadata.h"

#include <host/media/Importer.h>

#include <host/foundation/LogFile.h>
#include <host/foundation/Strings.h>
#include <host/xmp/Files.h>

namespace Zorrin {
namespace {

/// No tree, and the reason in outRefusal, for XMP that cannot be read.
SourceTree ReadMetadata(std::u16string_view inPath, std::string& outRefusal)
{
    try {
        VantrelXMP::TXMPFiles file;
        SourceTree read;
        if (file.OpenFile(inPath, VantrelXMP::OpenMode::kRead))
            read.meta = file.GetXMP(read.packet);
        return read;
    } catch (const VantrelXMP::XMP_Error& inError) {
        outRefusal = inError.what();
        return {};
    }
}

} // namespace

SV::BinaryData ReadMetadataFromPath(std::u16string_view inPath)
{
    std::string notNeeded;
    const std::optional<VantrelXMP::TXMPMeta> meta = ReadMetadata(inPath, notNeeded).meta;
    return meta ? SV::BinaryData(meta->SerializeToBuffer()) : SV::BinaryData();
}

SourceTree ReadSourceTree(std::u16string_view inPath)
{
    std::string refusal;
    SourceTree read = ReadMetadata(inPath, refusal);
    if (!refusal.empty()) // media whose XMP is damaged can still be encoded
        LogSourceXMPLeftOut(refusal);
    return read;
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
