/*
 * Reads a file's XMP into a packet and combines packets, either by recording one as an ingredient
 * of another or by appending its properties.
 */
#include <ortiva/XMPPackets.h>

#include "Packet.h"

#include <host/media/Importer.h>
#include <host/xmp/Files.h>

namespace Ortiva {

void ReadXMPData(std::u16string_view inPath, BinaryData& outPacket)
{
    outPacket = {};
    if (inPath.empty())
        return;
    Attempt([&] {
        try {
            VantrelXMP::TXMPFiles file;
            // A file that does not open, or has no XMP, gives the text of an empty tree. The
            // packet stays without bytes only for an empty path or after a failure.
            const auto meta =
                file.OpenFile(inPath, VantrelXMP::OpenMode::kRead) ? file.GetXMP() : std::nullopt;
            file.CloseFile();
            outPacket = SerializePacket(meta.value_or(TXMPMeta()));
        } catch (const VantrelXMP::XMP_Error& inError) {
            Zorrin::LogSourceXMPLeftOut(inError.what());
        }
    });
}

void InjectSrcXMP(const BinaryData& inSource, BinaryData& ioDestination)
{
    TXMPMeta source = ParsePacket(inSource);
    TXMPDocOps sourceDocument = TXMPDocOps::OpenXMP(source);
    // The source has to be final before it is added, because ingredients refer to it by the
    // instance ID that noting a change renews. Only the parsed copy changes, not inSource.
    sourceDocument.NoteChange();
    sourceDocument.PrepareForSave();

    TXMPMeta destination = ParsePacket(ioDestination);
    XMPDocOpsTemporal document = XMPDocOpsTemporal::OpenXMP(destination);
    document.AddIngredientXMPTemporal(source);
    document.PrepareForSave();
    ioDestination = SerializePacket(destination);
}

void MergeXMPData(const BinaryData& inFirst, const BinaryData& inSecond, BinaryData& outPacket)
{
    TXMPMeta merged = ParsePacket(inSecond);
    TXMPUtils::AppendProperties(ParsePacket(inFirst), merged);
    outPacket = SerializePacket(merged);
}

} // namespace Ortiva
