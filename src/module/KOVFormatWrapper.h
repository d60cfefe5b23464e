#pragma once

#include <ortiva/Types.h>

#include <host/foundation/Component.h>
#include <host/media/IKOVWrapper.h>
#include <host/media/KOVWrapper.h>

namespace Ortiva {

/// Passes every call to the function of the same name in the KOVWrapper library.
class KOVFormatWrapper final : public ZUL::Component<KOVFormatWrapper, RQ::IKOVWrapper>
{
public:
    void GetWriterList(std::vector<RQ::KOVExportModuleInfo>& outWriters) override
    {
        KOVWrapper::GetWriterList(outWriters);
    }

    void Initialize() override { KOVWrapper::Initialize(); }

    void Shutdown() override { KOVWrapper::Shutdown(); }

    void MakeInstance(RQ::exportStdParms* inJob, std::uint32_t inFileType, std::int32_t inWidth,
                      std::int32_t inHeight, std::int32_t inQuality, RQ::KOVInstance*& outInstance) override
    {
        KOVWrapper::MakeInstance(inJob, inFileType, inWidth, inHeight, inQuality, outInstance);
    }

    void ReleaseInstance(RQ::KOVInstance* inInstance) override { KOVWrapper::ReleaseInstance(inInstance); }

    void MakeDefaultExporterParams(RQ::exportStdParms* inJob,
                                   RQ::exGenerateDefaultParamRec* ioRecord) override
    {
        KOVWrapper::MakeDefaultExporterParams(inJob, ioRecord);
    }

    void Reserved() override {}

    Result ExportFromWriter(RQ::exportStdParms* inJob, std::uint32_t inFileType,
                            std::int32_t inMultiGroupIndex, RQ::KOVInstance* inInstance,
                            std::int32_t inExportVideo, std::int32_t inExportAudio,
                            std::int32_t inMaximumRenderQuality, std::int64_t inStartTicks,
                            std::int64_t inEndTicks, std::uint32_t inReservedMetadataSize,
                            std::int32_t inUsePreviews, bool inPreviewRender) override
    {
        return KOVWrapper::ExportFromWriter(inJob, inFileType, inMultiGroupIndex, inInstance, inExportVideo,
                                            inExportAudio, inMaximumRenderQuality, inStartTicks, inEndTicks,
                                            inReservedMetadataSize, inUsePreviews, inPreviewRender);
    }

    std::uint32_t GetLastEncoderErrorVRESULT() override { return KOVWrapper::GetLastEncoderErrorVRESULT(); }

    Result OneParamChanged(RQ::exportStdParms* inJob, RQ::exParamChangedRec* ioRecord) override
    {
        return KOVWrapper::OneParamChanged(inJob, ioRecord);
    }

    Result PostProcessParams(RQ::exportStdParms* inJob, RQ::exPostProcessParamsRec* ioRecord) override
    {
        return KOVWrapper::PostProcessParams(inJob, ioRecord);
    }

    Result GenerateSummary(RQ::exportStdParms* inJob, RQ::exParamSummaryRec* ioRecord) override
    {
        return KOVWrapper::GenerateSummary(inJob, ioRecord);
    }

    Result NotifyButton(RQ::exportStdParms* inJob, RQ::exParamButtonRec* ioRecord) override
    {
        return KOVWrapper::NotifyButton(inJob, ioRecord);
    }

    Result LoadLegacyParamsFromFile(RQ::exportStdParms* inJob,
                                    RQ::exPrivateLoadLegacyParamsFromFileRec* ioRecord) override
    {
        return KOVWrapper::LoadLegacyParamsFromFile(inJob, ioRecord);
    }

    Result QueryOutputExtension(RQ::KOVInstance* inInstance, std::u16string& outExtension) override
    {
        return KOVWrapper::QueryOutputExtension(inInstance, outExtension);
    }

    Result QueryOutputFileList(RQ::KOVInstance* inInstance, std::u16string inPath,
                               std::vector<std::u16string>& outFiles) override
    {
        return KOVWrapper::QueryOutputFileList(inInstance, std::move(inPath), outFiles);
    }

    Result CountNativeProfileExtensions(RQ::exPrivateCountNativeProfileExtensionsRec* ioRecord) override
    {
        return KOVWrapper::CountNativeProfileExtensions(ioRecord);
    }

    Result GetNativeProfileExtension(RQ::exPrivateGetNativeProfileExtensionRec* ioRecord) override
    {
        return KOVWrapper::GetNativeProfileExtension(ioRecord);
    }

    SV::ParamContainerRef GetSystemPresetParams(RQ::exportStdParms* inJob, std::uint32_t inFileType,
                                                std::int32_t inWidth, std::int32_t inHeight,
                                                std::int32_t inQuality) override
    {
        return KOVWrapper::GetSystemPresetParams(inJob, inFileType, inWidth, inHeight, inQuality);
    }

    Result QueryPreviewSettings(RQ::exQueryOutputSettingsRec* ioRecord) override
    {
        return KOVWrapper::QueryPreviewSettings(ioRecord);
    }

    Result ValidateOutputSettings(RQ::exValidateOutputSettingsRec* ioRecord) override
    {
        return KOVWrapper::ValidateOutputSettings(ioRecord);
    }
};

} // namespace Ortiva
