#pragma once

#include <ortiva/Encoder.h>

#include <host/project/Sequence.h>

namespace Ortiva {

/// A creation flag, for jobs that nobody watches: changing a setting builds no filtered sequence, and
/// GetOutputPreview answers nothing.
inline constexpr std::uint32_t kEncoderWithoutOutputPreview = 1;

/// Where an encode begins. There is one in the process, under kEncoderFactoryClassID. For the UI thread.
///
/// A lookup that finds nothing answers an empty handle. An empty handle where an object is needed raises
/// ZUL::NullInterfaceException; compile settings are never needed. Encoders do not keep the factory alive.
class IEncoderFactory : public ZUL::ZULUnknown
{
public:
    static constexpr Guid kIID{"1EC5868F-96BD-477B-96D9-95F113CB8817"};

    /// By display name. Modules that are installed later appear once every handle to the factory is gone.
    virtual std::vector<InterfaceRef<RQ::IExporterModule>> GetExporterModules() const = 0;

    virtual InterfaceRef<RQ::IExporterModule> FindExporterModule(std::uint32_t inFileType,
                                                                 std::uint32_t inClassID) const = 0;

    /// A new encoder for inSequence, with the module's default settings for that source.
    /// inOutputPath, which may be empty, is only the name shown while settings are chosen: StartEncode
    /// decides where the output goes.
    virtual InterfaceRef<IEncoder> CreateEncoder(InterfaceRef<CV::ISequence> inSequence,
                                                 InterfaceRef<CV::IVideoPreviewCompileSettings> inSettings,
                                                 InterfaceRef<RQ::IExporterModule> inModule,
                                                 const std::u16string& inOutputPath,
                                                 std::uint32_t inCreationFlags) = 0;

    /// A new encoder around an exporter that the caller sets up and starts. It edits that exporter's
    /// parameters and relays its messages, but has no source: no previews, filters, presets or StartEncode.
    /// The first argument is not used.
    virtual InterfaceRef<IEncoder>
    CreateEncoderForExporter(InterfaceRef<CV::ISequence>,
                             InterfaceRef<CV::IVideoPreviewCompileSettings> inSettings,
                             InterfaceRef<RQ::IExporter> inExporter,
                             InterfaceRef<RQ::IExporterModule> inModule, std::uint32_t inCreationFlags) = 0;

    /// A new exporter of the preset's module for inSequence, with the preset's export parameters.
    virtual InterfaceRef<RQ::IExporter> CreateExporterForPreset(InterfaceRef<CV::ISequence> inSequence,
                                                                InterfaceRef<IPreset> inPreset) = 0;

    /// The module that the header of a native preset file names.
    virtual InterfaceRef<RQ::IExporterModule>
    FindExporterModuleForPresetFile(const std::u16string& inPath) const = 0;

    /// A new sequence that holds the media file. A failure of the import is passed on, and leaves
    /// outSequence alone.
    virtual Result CreateSequenceForFile(const std::u16string& inPath,
                                         InterfaceRef<CV::ISequence>& outSequence) = 0;
};

} // namespace Ortiva
