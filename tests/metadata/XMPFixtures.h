/*
 * Gives the XMP tests packets built from property text, short outlines of a packet's content, a
 * packet that does not parse, and an exporter module whose class and file type the test chooses.
 */
#pragma once

#include "Packet.h"
#include "support/XMP.h"

#include <host/foundation/Component.h>
#include <host/media/ExporterModule.h>

namespace Testing {

inline Ortiva::BinaryData Packet(std::string_view inProperties)
{
    return Ortiva::BinaryData(MakePacket(inProperties));
}

inline std::string Outline(const Ortiva::BinaryData& inPacket, const Ortiva::XMPName& inProperty)
{
    return Outline(Ortiva::ParsePacket(inPacket), inProperty);
}

// The start tag is never closed, so parsing it raises XMP_Error instead of giving an empty packet.
inline const Ortiva::BinaryData kDamagedPacket{"<x:xmpmeta"};

/// A format that this host has no exporter for.
class ForeignModule : public ZUL::Component<ForeignModule, RQ::IExporterModule>
{
public:
    // The array length of five is four characters and the terminator, so a code of another length
    // does not compile and a short one must be padded, as in "KOV ".
    static ZUL::InterfaceRef<RQ::IExporterModule> Make(const char (&inClassID)[5],
                                                       const char (&inFileType)[5])
    {
        return ZUL::MakeComponent<ForeignModule>(ZUL::FourCC(inClassID), ZUL::FourCC(inFileType));
    }

    ForeignModule(std::uint32_t inClassID, std::uint32_t inFileType)
        : mClassID(inClassID), mFileType(inFileType)
    {}

    std::uint32_t GetClassID() const override { return mClassID; }
    std::uint32_t GetFileType() const override { return mFileType; }
    std::u16string GetDisplayName() const override { return u"Foreign"; }
    bool CanExportVideo() const override { return true; }
    bool CanExportAudio() const override { return true; }
    bool IsStillExporter() const override { return false; }
    std::u16string GetFileExtension() const override { return u"mp4"; }
    bool Operation14(std::u16string_view) const override { return true; }

private:
    std::uint32_t mClassID;
    std::uint32_t mFileType;
};

} // namespace Testing
