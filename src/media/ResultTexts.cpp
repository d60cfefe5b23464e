#include <ortiva/Descriptions.h>

#include "Text.h"
#include "Trace.h"

#include <ortiva/Results.h>

#include <host/foundation/PluginResults.h>
#include <host/media/PluginSupport.h>

#include <algorithm>
#include <span>

namespace Ortiva {
namespace {

struct ResultText
{
    Result result;
    std::string_view key;
};

constexpr std::string_view kFileOpenFailedText =
    "$$$/KOV/Ortiva/ErrorImporterFileOpenFailed=Could not open source file. Please check that file exists "
    "with correct permissions.";

constexpr ResultText kExporterTexts[] = {
    {RQ::kExporterDiskFull, "$$$/KOV/batch/ExportErrorDiskFull=Error compiling movie.^n^nDisk Full."},
    {RQ::kExporterOutOfMemory, "$$$/KOV/batch/ExportErrorMemory=Error compiling movie.^n^nOut of memory."},
    {RQ::kExporterFileNotFound,
     "$$$/KOV/batch/ExportErrorFileNotFound=Error compiling movie.^n^nFile not found."},
    {RQ::kExporterPermissionDenied, "$$$/KOV/batch/ExportErrorPermission=Error compiling movie.^n^nYou do "
                                    "not have permission to create or delete the output file."},
    {RQ::kExporterCannotOpen,
     "$$$/KOV/batch/ExportErrorOpen=Error compiling movie.^n^nUnable to create or open output file."},
    {RQ::kExporterDuplicateFile, "$$$/KOV/batch/ExportErrorDupe=Error compiling movie.^n^nDuplicate file."},
    {RQ::kExporterIOError, "$$$/KOV/batch/ExportErrorIO=Error compiling movie.^n^nI/O Error."},
    {RQ::kExporterFileInUse,
     "$$$/KOV/batch/ExportErrorInUse=Unable to save file. Destination file is in use by Vantrel Kovador."},
    {RQ::kExporterInvalidDrive,
     "$$$/KOV/batch/ExportErrorInvalidDrive=Error compiling movie.^n^nInvalid output drive."},
    {RQ::kExporterCodecError,
     "$$$/KOV/batch/ExportErrorCodec=Error compiling movie.^n^nCodec compression error.^n^nThis codec may be "
     "unable to support the requested frame size, or there may be a hardware or memory problem."},
    {RQ::kExporterIncompatibleVideoCodec, "$$$/KOV/batch/ExportErrorCodecIncompatibleVideo=Incompatible "
                                          "Video Codec found in the preset. Preset load failed."},
    {RQ::kExporterIncompatibleAudioCodec, "$$$/KOV/batch/ExportErrorCodecIncompatibleAudio=Incompatible "
                                          "Audio Codec found in the preset. Preset load failed."},
    {kResultFileOpenFailed, kFileOpenFailedText},
};
constexpr std::string_view kOtherExporterText =
    "$$$/KOV/batch/ExportErrorGeneric=Error compiling movie.^n^n Unknown error.";

constexpr ResultText kImporterTexts[] = {
    {RQ::kImporterNotFound, "$$$/KOV/Ortiva/ErrorImporterNotFound=The file format is not supported."},
    {RQ::kImporterBadFile, "$$$/KOV/Ortiva/ErrorImporterBadFile=The source file appears to be corrupted. "
                           "Please check that it is a valid file."},
    {RQ::kImporterNoContent,
     "$$$/KOV/Ortiva/ErrorImporterNoContent=The source file does not have any importable content."},
    {RQ::kImporterBadCompression, "$$$/KOV/Ortiva/ErrorImporterBadCompression=The compression type of the "
                                  "source file could not be recognized. Please check that its a valid file."},
    {RQ::kImporterBadCodec, "$$$/KOV/Ortiva/ErrorImporterBadCodec=The source file has an invalid codec. "
                            "Please check that it is a valid file."},
    {RQ::kImporterBadHeader, "$$$/KOV/Ortiva/ErrorImporterBadHeader=The source file has bad header. Please "
                             "check that it is a valid file."},
    {RQ::kImporterUnsupportedCompression,
     "$$$/KOV/Ortiva/ErrorImporterUnsupportedCompression=The source compression type is not supported."},
    {RQ::kImporterNoImportableStreams,
     "$$$/KOV/Ortiva/ErrorImporterFileHasNoImportableStreams=Source file has no importable streams. Please "
     "check that its a valid video/audio file."},
    {RQ::kImporterFileReadFailed, "$$$/KOV/Ortiva/ErrorImporterFileReadFailed=Source file could not be read. "
                                  "Please check that file has correct permissions."},
    {RQ::kImporterUnsupportedAudioFormat,
     "$$$/KOV/Ortiva/ErrorImporterUnsupportedAudioFormat=Source audio format is not supported."},
    {RQ::kImporterUnsupportedVideoBitDepth,
     "$$$/KOV/Ortiva/ErrorImporterUnsupportedVideoBitDepth=Unsupported video bit depth in source file."},
    {RQ::kImporterDecompressionError,
     "$$$/KOV/Ortiva/ErrorImporterDecompressionError=Error while decompressing the source file."},
    {ZUL::kResultOutOfMemory,
     "$$$/KOV/Ortiva/ErrorImporterInsufficientMemory=Insufficient memory to open the source file."},
    {RQ::kImporterFileOpenFailed, kFileOpenFailedText},
    {kResultFileOpenFailed, kFileOpenFailedText},
};
constexpr std::string_view kOtherImporterText = "$$$/KOV/Ortiva/ErrorImporterInvalidPreferences=Could not "
                                                "read from source. Please check the settings and try again.";

std::u16string LookUp(Result inResult, std::span<const ResultText> inTexts, std::string_view inOtherwise)
{
    const auto found = std::ranges::find(inTexts, inResult, &ResultText::result);
    return Localize(found == inTexts.end() ? inOtherwise : found->key);
}

std::u16string ExporterText(Result inResult)
{
    switch (inResult) {
    case RQ::kExporterSDKError:
        return RQ::SDKErrors::GetSDKErrorString();
    case RQ::kExporterSDKWarning:
        return RQ::SDKErrors::GetSDKWarningString();
    case RQ::kExporterSDKInfo:
        return RQ::SDKErrors::GetSDKInfoString();
    default:
        return tzacore::utility::ReplaceAllStringInString(
            LookUp(inResult, kExporterTexts, kOtherExporterText), u"\n", u"\r\n");
    }
}

} // namespace

void ExportResultToErrorString(const Result& inResult, std::u16string& outText)
{
    outText = ExporterText(inResult);
    Trace("Error Code: 0x", tzacore::utility::NumberToHexString(static_cast<std::uint32_t>(inResult)),
          ", Error String: ", outText);
}

std::u16string GetImporterErrorStringForResult(Result inResult)
{
    return LookUp(inResult, kImporterTexts, kOtherImporterText);
}

} // namespace Ortiva
