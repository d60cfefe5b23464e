#pragma once

#include <host/media/Exporter.h>

namespace CV {
class ISequence;
}

/// The records of the exporter plug-in interface.
namespace RQ {

/// An instance of a writer, from MakeInstance until ReleaseInstance.
struct KOVInstance;

struct KOVExportModuleInfo
{
    std::uint32_t classID = 0;
    std::uint32_t fileType = 0;
    std::u16string displayName;
    std::u16string extension; ///< without a dot
};

/// The job that the calls are about.
struct exportStdParms
{
    CV::ISequence* sequence = nullptr;
    std::u16string outputPath;
};

struct exGenerateDefaultParamRec
{
    KOVInstance* instance = nullptr;
    SV::ParamContainerRef params; ///< out: the instance's parameters themselves, set back to the defaults
};

struct exParamChangedRec
{
    KOVInstance* instance = nullptr;
    std::u16string paramID;
    bool rebuildAllParams = false; ///< out: parameters were corrected
};

struct exPostProcessParamsRec
{
    KOVInstance* instance = nullptr;
    SV::ParamContainerRef params; ///< in: stored values; out: the instance's parameters, made from them
};

struct exParamSummaryRec
{
    KOVInstance* instance = nullptr;
    ExportStreams streams;
    ExportSummary summary; ///< out
};

struct exParamButtonRec
{
    KOVInstance* instance = nullptr;
    std::u16string buttonID;
};

struct exPrivateLoadLegacyParamsFromFileRec
{
    KOVInstance* instance = nullptr;
    std::u16string path;
    ExportStreams streams; ///< out
};

struct exPrivateCountNativeProfileExtensionsRec
{
    KOVInstance* instance = nullptr;
    std::uint32_t count = 0; ///< out
};

struct exPrivateGetNativeProfileExtensionRec
{
    KOVInstance* instance = nullptr;
    std::uint32_t index = 0;
    std::u16string extension; ///< out
};

struct exQueryOutputSettingsRec
{
    KOVInstance* instance = nullptr;
    ExportStreams streams;
    OutputSettings settings; ///< in and out
};

struct exValidateOutputSettingsRec
{
    KOVInstance* instance = nullptr;
};

} // namespace RQ
