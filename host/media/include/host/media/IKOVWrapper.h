#pragma once

#include <host/media/KOVWrapperRecords.h>

namespace RQ {

/// The functions of <host/media/KOVWrapper.h> as a component object, for an application that does not link
/// them itself.
class IKOVWrapper : public ZUL::ZULUnknown
{
public:
    static constexpr ZUL::Guid kIID{"6E0C0F2B-9FBC-4396-8D79-0CE343A4730F"};

    virtual void GetWriterList(std::vector<KOVExportModuleInfo>& outWriters) = 0;
    virtual void Initialize() = 0;
    virtual void Shutdown() = 0;
    virtual void MakeInstance(exportStdParms* inJob, std::uint32_t inFileType, std::int32_t inWidth,
                              std::int32_t inHeight, std::int32_t inQuality, KOVInstance*& outInstance) = 0;
    virtual void ReleaseInstance(KOVInstance* inInstance) = 0;
    virtual void MakeDefaultExporterParams(exportStdParms* inJob, exGenerateDefaultParamRec* ioRecord) = 0;

    /// Does nothing.
    virtual void Reserved() = 0;
    virtual ZUL::Result ExportFromWriter(exportStdParms* inJob, std::uint32_t inFileType,
                                         std::int32_t inMultiGroupIndex, KOVInstance* inInstance,
                                         std::int32_t inExportVideo, std::int32_t inExportAudio,
                                         std::int32_t inMaximumRenderQuality, std::int64_t inStartTicks,
                                         std::int64_t inEndTicks, std::uint32_t inReservedMetadataSize,
                                         std::int32_t inUsePreviews, bool inPreviewRender) = 0;
    virtual std::uint32_t GetLastEncoderErrorVRESULT() = 0;
    virtual ZUL::Result OneParamChanged(exportStdParms* inJob, exParamChangedRec* ioRecord) = 0;
    virtual ZUL::Result PostProcessParams(exportStdParms* inJob, exPostProcessParamsRec* ioRecord) = 0;
    virtual ZUL::Result GenerateSummary(exportStdParms* inJob, exParamSummaryRec* ioRecord) = 0;
    virtual ZUL::Result NotifyButton(exportStdParms* inJob, exParamButtonRec* ioRecord) = 0;
    virtual ZUL::Result LoadLegacyParamsFromFile(exportStdParms* inJob,
                                                 exPrivateLoadLegacyParamsFromFileRec* ioRecord) = 0;
    virtual ZUL::Result QueryOutputExtension(KOVInstance* inInstance, std::u16string& outExtension) = 0;
    virtual ZUL::Result QueryOutputFileList(KOVInstance* inInstance, std::u16string inPath,
                                            std::vector<std::u16string>& outFiles) = 0;
    virtual ZUL::Result CountNativeProfileExtensions(exPrivateCountNativeProfileExtensionsRec* ioRecord) = 0;
    virtual ZUL::Result GetNativeProfileExtension(exPrivateGetNativeProfileExtensionRec* ioRecord) = 0;
    virtual SV::ParamContainerRef GetSystemPresetParams(exportStdParms* inJob, std::uint32_t inFileType,
                                                        std::int32_t inWidth, std::int32_t inHeight,
                                                        std::int32_t inQuality) = 0;
    virtual ZUL::Result QueryPreviewSettings(exQueryOutputSettingsRec* ioRecord) = 0;
    virtual ZUL::Result ValidateOutputSettings(exValidateOutputSettingsRec* ioRecord) = 0;
};

} // namespace RQ
