/*
 * Declares the one factory behind IEncoderFactory, which keeps the exporter manager and its sorted
 * modules for as long as it lives. Outside code reaches it through the singleton's accessor and
 * the interface.
 */
#pragma once

#include "StaticSingleton.h"

#include <ortiva/EncoderFactory.h>

#include <host/media/ExporterManager.h>

namespace Ortiva {

class EncoderFactory final : public StaticSingleton<EncoderFactory, IEncoderFactory>
{
public:
    EncoderFactory();

    // Returns a copy, so a caller may filter or reorder the list without disturbing the searches.
    std::vector<InterfaceRef<RQ::IExporterModule>> GetExporterModules() const override { return mModules; }
    InterfaceRef<RQ::IExporterModule> FindExporterModule(std::uint32_t inFileType,
                                                         std::uint32_t inClassID) const override;
    InterfaceRef<IEncoder> CreateEncoder(InterfaceRef<CV::ISequence> inSequence,
                                         InterfaceRef<CV::IVideoPreviewCompileSettings> inSettings,
                                         InterfaceRef<RQ::IExporterModule> inModule,
                                         const std::u16string& inOutputPath,
                                         std::uint32_t inCreationFlags) override;
    InterfaceRef<IEncoder> CreateEncoderForExporter(InterfaceRef<CV::ISequence>,
                                                    InterfaceRef<CV::IVideoPreviewCompileSettings> inSettings,
                                                    InterfaceRef<RQ::IExporter> inExporter,
                                                    InterfaceRef<RQ::IExporterModule> inModule,
                                                    std::uint32_t inCreationFlags) override;
    InterfaceRef<RQ::IExporter> CreateExporterForPreset(InterfaceRef<CV::ISequence> inSequence,
                                                        InterfaceRef<IPreset> inPreset) override;
    InterfaceRef<RQ::IExporterModule>
    FindExporterModuleForPresetFile(const std::u16string& inPath) const override;
    Result CreateSequenceForFile(const std::u16string& inPath,
                                 InterfaceRef<CV::ISequence>& outSequence) override;

private:
    // Must stay declared before mModules: members are initialized in the order of declaration, and
    // the constructor fills mModules by calling mManager.
    InterfaceRef<RQ::IExporterManager> mManager;
    // Sorted by display name in the constructor; the member functions only read it afterwards.
    std::vector<InterfaceRef<RQ::IExporterModule>> mModules;
};

// A constant function pointer, so GetEncoderFactorySingleton() calls EncoderFactory::Get directly.
inline constexpr auto GetEncoderFactorySingleton = &EncoderFactory::Get;

} // namespace Ortiva
