/*
 * Maps codes of the host to the fixed names in job reports by a linear search through two constant
 * tables. A module is looked up by file type and class ID together and falls back to both codes in
 * hexadecimal, while a failure is looked up by its result and falls back to "Unknown".
 */
#include "ReportNames.h"

#include "Text.h"

#include <host/foundation/PluginResults.h>

namespace Ortiva {
namespace {

using ZUL::FourCC;

struct ModuleName
{
    std::uint32_t fileType;
    std::uint32_t classID;
    std::string_view name;
};

constexpr ModuleName kModuleNames[] = {
    {FourCC("AIFF"), FourCC("????"), "AIFF"},
    {FourCC("AVIV"), FourCC("????"), "MS AVI"},
    {FourCC("DIBB"), FourCC("????"), "Windows Bitmap"},
    {FourCC("GIFf"), FourCC("GIFf"), "Animated GIF"},
    {FourCC("GIFf"), FourCC("GIFS"), "GIF"},
    {FourCC("MP3 "), FourCC("????"), "MP3"},
    {FourCC("MPEG"), FourCC("MPGI"), "MPEGPreview"},
    {FourCC("MXF "), FourCC("P2MX"), "Filmato P2"},
    {FourCC("MooV"), FourCC("????"), "QuickTime"},
    {FourCC("TPIC"), FourCC("????"), "Targa"},
    {FourCC("TIFF"), FourCC("????"), "TIFF"},
    {FourCC("AVIV"), FourCC("Ucmp"), "Uncompressed MS AVI"},
    {FourCC("WAVE"), FourCC("????"), "Windows Waveform"},
    {FourCC("aud "), FourCC("KOV "), "Audio Only"},
    {FourCC("FLVN"), FourCC("KOV "), "FLV"},
    {FourCC("F4VN"), FourCC("KOV "), "F4V"},
    {FourCC("h264"), FourCC("KOV "), "H264"},
    {FourCC("hbd "), FourCC("KOV "), "H264 BD"},
    {FourCC("mpg4"), FourCC("KOV "), "MPEG4"},
    {FourCC("mpg2"), FourCC("KOV "), "MPEG2"},
    {FourCC("dvd "), FourCC("KOV "), "MPEG2 DVD"},
    {FourCC("mbd "), FourCC("KOV "), "MPEG2 BD"},
    {FourCC("wmv "), FourCC("KOV "), "WMV"},
    {FourCC("VGLW"), FourCC("KOV "), "GL WMV"},
    {FourCC("VGLQ"), FourCC("KOV "), "GL QT"},
    {FourCC("mpg1"), FourCC("KOV "), "MPEG1"},
    {FourCC("F4VR"), FourCC("KOV "), "F4V Review"},
    {FourCC("CIT_"), FourCC("DTEK"), "CIT"},
    {FourCC("DPX "), FourCC("????"), "DPX"},
    {FourCC("JPEG"), FourCC("????"), "JPEG"},
    {FourCC("PNG "), FourCC("????"), "PNG"},
};

struct FailureName
{
    Result result;
    std::string_view name;
};

// The first row with an equal result wins. A result without a row is reported as "Unknown", so a
// further exporter error needs a row of its own to be told apart.
constexpr FailureName kFailureNames[] = {
    {RQ::kExporterDiskFull, "DiskFull"},
    {RQ::kExporterOutOfMemory, "MemFull"},
    {RQ::kExporterFileNotFound, "FNF"},
    {RQ::kExporterPermissionDenied, "Perm"},
    {RQ::kExporterCannotOpen, "FileOpen"},
    {RQ::kExporterDuplicateFile, "DupeFile"},
    {RQ::kExporterIOError, "IOErr"},
    {RQ::kExporterFileInUse, "FileInUse"},
    {RQ::kExporterInvalidDrive, "InvalidDrive"},
    {RQ::kExporterCodecError, "CodecFormatErr"},
    {RQ::kExporterSDKError, "SDKErr"},
    {RQ::kExporterExceedsMaxDuration, "ExceedsMaxFormatDuration"},
    {RQ::kExporterIncompatibleVideoCodec, "IncompatibleVidCodec"},
};

} // namespace

std::string GetExportModuleName(const RQ::IExporterModule& inModule)
{
    for (const ModuleName& known : kModuleNames) {
        if (known.fileType == inModule.GetFileType() && known.classID == inModule.GetClassID())
            return std::string(known.name);
    }
    using tzacore::utility::NumberToHexString;
    // Both codes go into the text, so that two unlisted modules of the same file type can still be
    // told apart.
    return UTF16to8(NumberToHexString(inModule.GetFileType()) + u'_' +
                    NumberToHexString(inModule.GetClassID()));
}

// The view points at a string literal, so it stays valid after the call.
std::string_view GetFailureTypeName(Result inFailure)
{
    for (const FailureName& known : kFailureNames) {
        if (known.result == inFailure)
            return known.name;
    }
    return "Unknown";
}

} // namespace Ortiva
