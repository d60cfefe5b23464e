/*
 * Looks up which XMP handling an export format allows, and gives the options that an export starts
 * with. The writer uses the flags to force embedding or to skip XMP altogether.
 */
#include <ortiva/XMPOptions.h>

namespace Ortiva {
namespace {

using RQ::kExporterClassHost;
using RQ::kExporterClassKOV;
using ZUL::FourCC;

struct Format
{
    std::uint32_t classID;
    std::uint32_t fileType;
    XMPFormatFlags flags;
};

// Class and file type must both match, since one file type can occur under two classes, as "GIFf"
// does. Codes are four characters long, so shorter ones keep their trailing space, as in "aud ".
constexpr Format kFormats[] = {
    {kExporterClassKOV, RQ::kFileTypeH264, kXMPFormatSidecarMP4Only},
    {kExporterClassKOV, FourCC("mpg4"), kXMPFormatSidecarMP4Only},
    {kExporterClassKOV, FourCC("VGLQ"), kXMPFormatNoXMP},
    {kExporterClassKOV, FourCC("VGLW"), kXMPFormatNoXMP},
    {kExporterClassKOV, FourCC("aud "), kXMPFormatNoXMP},
    {kExporterClassKOV, FourCC("hbd "), kXMPFormatNoXMP},
    {kExporterClassKOV, FourCC("dvd "), kXMPFormatEmbedOnly},
    {kExporterClassKOV, FourCC("mbd "), kXMPFormatEmbedOnly},
    {kExporterClassKOV, FourCC("mpg2"), kXMPFormatEmbedOnly},
    {kExporterClassHost, FourCC("AIFF"), kXMPFormatNoXMP},
    {kExporterClassHost, FourCC("DIBB"), kXMPFormatNoXMP},
    {kExporterClassHost, FourCC("DPX "), kXMPFormatNoXMP},
    {kExporterClassHost, FourCC("TPIC"), kXMPFormatNoXMP},
    {FourCC("GIFf"), FourCC("GIFf"), kXMPFormatNoXMP},
    {FourCC("GIFS"), FourCC("GIFf"), kXMPFormatNoXMP},
    {FourCC("P2MX"), FourCC("MXF "), kXMPFormatEmbedOnly | kXMPFormatSidecarFromLastFile},
    {FourCC("XDCA"), FourCC("MXFX"), kXMPFormatNoXMP},
};

} // namespace

XMPExportOptions GetDefaultXMPExportOptions()
{
    // A sidecar is not among the defaults.
    return kXMPExportOptionEmbed | kXMPExportOptionKeepMarkers;
}

XMPFormatFlags GetXMPFlags(InterfaceRef<RQ::IExporterModule> inModule)
{
    const std::uint32_t fileType = inModule->GetFileType();
    const std::uint32_t classID = inModule->GetClassID();
    for (const Format& format : kFormats) {
        if (format.classID == classID && format.fileType == fileType)
            return format.flags;
    }
    // A format without a row has no restrictions, so a row is needed only for one that departs
    // from this.
    return 0;
}

} // namespace Ortiva
