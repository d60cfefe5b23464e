#pragma once

#include <host/media/KOVWrapperRecords.h>

/// The product's own writers (the modules of kExporterClassKOV) behind the exporter plug-in interface.
/// Each operation does what its counterpart in IExporter does; use an instance on one thread at a time.
/// A null record or instance answers kResultInvalidArgument.
namespace KOVWrapper {

/// The writers are built in, so there is nothing to load, and no list of plug-ins to cache.
void Initialize();
void Shutdown();
void ClearPluginCache();
void SetPluginCacheKey(const std::u16string& inKey);

void GetWriterList(std::vector<RQ::KOVExportModuleInfo>& outWriters);

/// A size or quality of 0 keeps the default. outInstance is null for an unknown file type.
void MakeInstance(RQ::exportStdParms* inJob, std::uint32_t inFileType, std::int32_t inWidth,
                  std::int32_t inHeight, std::int32_t inQuality, RQ::KOVInstance*& outInstance);
void ReleaseInstance(RQ::KOVInstance* inInstance);
void MakeDefaultExporterParams(RQ::exportStdParms* inJob, RQ::exGenerateDefaultParamRec* ioRecord);

/// Writes the range to the job's output path and returns when that is done. The int32 switches are 0 or not.
ZUL::Result ExportFromWriter(RQ::exportStdParms* inJob, std::uint32_t inFileType,
                             std::int32_t inMultiGroupIndex, RQ::KOVInstance* inInstance,
                             std::int32_t inExportVideo, std::int32_t inExportAudio,
                             std::int32_t inMaximumRenderQuality, std::int64_t inStartTicks,
                             std::int64_t inEndTicks, std::uint32_t inReservedMetadataSize,
                             std::int32_t inUsePreviews, bool inPreviewRender);

/// The result of this thread's last ExportFromWriter.
std::uint32_t GetLastEncoderErrorVRESULT();

ZUL::Result OneParamChanged(RQ::exportStdParms* inJob, RQ::exParamChangedRec* ioRecord);
ZUL::Result PostProcessParams(RQ::exportStdParms* inJob, RQ::exPostProcessParamsRec* ioRecord);
ZUL::Result GenerateSummary(RQ::exportStdParms* inJob, RQ::exParamSummaryRec* ioRecord);
ZUL::Result NotifyButton(RQ::exportStdParms* inJob, RQ::exParamButtonRec* ioRecord);
ZUL::Result LoadLegacyParamsFromFile(RQ::exportStdParms* inJob,
                                     RQ::exPrivateLoadLegacyParamsFromFileRec* ioRecord);
ZUL::Result QueryOutputExtension(RQ::KOVInstance* inInstance, std::u16string& outExtension);

/// The files that an export to inPath would write.
ZUL::Result QueryOutputFileList(RQ::KOVInstance* inInstance, std::u16string inPath,
                                std::vector<std::u16string>& outFiles);
ZUL::Result CountNativeProfileExtensions(RQ::exPrivateCountNativeProfileExtensionsRec* ioRecord);
ZUL::Result GetNativeProfileExtension(RQ::exPrivateGetNativeProfileExtensionRec* ioRecord);

/// The parameters that MakeInstance would start with; empty for an unknown file type.
SV::ParamContainerRef GetSystemPresetParams(RQ::exportStdParms* inJob, std::uint32_t inFileType,
                                            std::int32_t inWidth, std::int32_t inHeight,
                                            std::int32_t inQuality);
ZUL::Result QueryPreviewSettings(RQ::exQueryOutputSettingsRec* ioRecord);
ZUL::Result ValidateOutputSettings(RQ::exValidateOutputSettingsRec* ioRecord);

} // namespace KOVWrapper
