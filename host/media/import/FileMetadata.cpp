#include <host/media/Importer.h>

#include <host/foundation/LogFile.h>
#include <host/foundation/Strings.h>
#include <host/xmp/Files.h>

namespace Zorrin {

SV::BinaryData ReadMetadataFromPath(std::u16string_view inPath)
{
    try {
        VantrelXMP::TXMPFiles file;
        const auto meta = file.OpenFile(inPath, VantrelXMP::OpenMode::kRead) ? file.GetXMP() : std::nullopt;
        return meta ? SV::BinaryData(meta->SerializeToBuffer()) : SV::BinaryData();
    } catch (const VantrelXMP::XMP_Error& inError) {
        // Media whose XMP is damaged can still be encoded.
        LogSourceXMPLeftOut(inError.what());
        return {};
    }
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
