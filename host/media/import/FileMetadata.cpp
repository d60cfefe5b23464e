#include <host/media/Importer.h>

#include <host/xmp/Files.h>

namespace Zorrin {

SV::BinaryData ReadMetadataFromPath(std::u16string_view inPath)
{
    try {
        VantrelXMP::TXMPFiles file;
        const auto meta = file.OpenFile(inPath, VantrelXMP::OpenMode::kRead) ? file.GetXMP() : std::nullopt;
        return meta ? SV::BinaryData(meta->SerializeToBuffer()) : SV::BinaryData();
    } catch (const VantrelXMP::XMP_Error&) {
        // Media whose XMP is damaged can still be encoded.
        return {};
    }
}

void FlushPendingMetadataWrites(const std::function<void()>& inWhenDone)
{
    inWhenDone();
}

} // namespace Zorrin
