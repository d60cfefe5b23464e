/*
 * Makes encoders and exporters out of the exporter modules that the manager lists, and turns a
 * media file into a sequence ready to encode. The modules are fetched once, at construction, and
 * sorted by display name; lookups by IDs or by preset file search that list, while a preset's
 * exporter gets its module from the manager. A new encoder is given its preview settings first and
 * is then initialized, either with an exporter made here for the sequence or with one that the
 * caller already has.
 */
#include "EncoderFactory.h"

#include "Encoder.h"
#include "ExporterInstance.h"
#include "PresetFileHeader.h"

#include <ortiva/MediaHelpers.h>

#include <host/project/MasterClip.h>

#include <algorithm>

namespace Ortiva {
namespace {

struct Renaming
{
    std::u16string_view partOfFormerName;
    std::u16string_view displayName;
};

/// Native presets outlive the display names of the modules that wrote them.
constexpr Renaming kRenamings[] = {
    {u"Vantrel Flash Video", u"FLV | F4V"},
    {u"FLV | F4V (H.264)", u"FLV | F4V"},
    {u"QuickTime ", u"Glossa QuickTime"},
    {u"Windows Media ", u"Glossa Windows Media"},
};

std::u16string_view CurrentDisplayName(std::u16string_view inWriterFormatName)
{
    // The table holds parts of names, but a hit replaces the whole name, and the first hit wins.
    // "QuickTime Movie" contains "QuickTime " and becomes "Glossa QuickTime". The trailing space
    // matters: "Glossa QuickTime" itself does not contain it and passes through unchanged.
    for (const Renaming& renaming : kRenamings) {
        if (inWriterFormatName.find(renaming.partOfFormerName) != std::u16string_view::npos)
            return renaming.displayName;
    }
    // This view still points into the caller's string, which must outlive it.
    return inWriterFormatName;
}

std::u16string DisplayNameOf(const InterfaceRef<RQ::IExporterModule>& inModule)
{
    return inModule->GetDisplayName();
}

CV::ActionList CreateScaleToFrameSizeActions(const CV::IMasterClip& inClip)
{
    CV::ActionList actions;
    // Yields one action for each video clip, and an empty list for a file without video. An index
    // that gives no IVideoClip is passed over.
    for (std::uint32_t index = 0; index < inClip.GetClipCount(CV::kMediaType_Video); ++index) {
        if (const InterfaceRef<CV::IVideoClip> video{inClip.GetClip(CV::kMediaType_Video, index)})
            actions.push_back(video->CreateSetScaleToFrameSizeAction(true));
    }
    return actions;
}

} // namespace

EncoderFactory::EncoderFactory() : mManager(CreateExporterManager()), mModules(mManager->GetExporterModules())
{
    // GetExporterModules hands out this order, and where several modules would match a search, the
    // first in it is found.
    std::ranges::sort(mModules, {}, DisplayNameOf);
}

InterfaceRef<RQ::IExporterModule> EncoderFactory::FindExporterModule(std::uint32_t inFileType,
                                                                     std::uint32_t inClassID) const
{
    const auto found = std::ranges::find_if(mModules, [&](const auto& inModule) {
        return inModule->GetClassID() == inClassID && inModule->GetFileType() == inFileType;
    });
    return found == mModules.end() ? nullptr : *found;
}

InterfaceRef<IEncoder>
EncoderFactory::CreateEncoder(InterfaceRef<CV::ISequence> inSequence,
                              InterfaceRef<CV::IVideoPreviewCompileSettings> inSettings,
                              InterfaceRef<RQ::IExporterModule> inModule, const std::u16string& inOutputPath,
                              std::uint32_t inCreationFlags)
{
    const auto exporter = CreateExporterInstance(inSequence, *inModule);
    const auto encoder = ZUL::MakeComponent<Encoder>();
    encoder->SetVideoPreviewCompileSettings(inSettings);
    encoder->InitializeForSequence(inSequence, inModule, exporter, inOutputPath, inCreationFlags);
    return encoder;
}

InterfaceRef<IEncoder> EncoderFactory::CreateEncoderForExporter(
    InterfaceRef<CV::ISequence>, InterfaceRef<CV::IVideoPreviewCompileSettings> inSettings,
    InterfaceRef<RQ::IExporter> inExporter, InterfaceRef<RQ::IExporterModule> inModule,
    std::uint32_t inCreationFlags)
{
    const auto encoder = ZUL::MakeComponent<Encoder>();
    encoder->SetVideoPreviewCompileSettings(inSettings);
    encoder->InitializeWithExporter(inExporter, inModule, inCreationFlags);
    return encoder;
}

InterfaceRef<RQ::IExporter> EncoderFactory::CreateExporterForPreset(InterfaceRef<CV::ISequence> inSequence,
                                                                    InterfaceRef<IPreset> inPreset)
{
    // Asks the manager rather than searching mModules.
    const auto module =
        mManager->FindExporterModule(inPreset->GetExporterFileType(), inPreset->GetExporterClassID());
    const auto exporter = CreateExporterInstance(inSequence, *module);
    if (exporter)
        exporter->SetParamContainer(inPreset->GetExportParamContainer());
    return exporter;
}

InterfaceRef<RQ::IExporterModule>
EncoderFactory::FindExporterModuleForPresetFile(const std::u16string& inPath) const
{
    PresetFileHeader header;
    // An empty writer name is turned away here, since it would pass through the renaming unchanged
    // and be compared with the display names as it is.
    if (!ReadPresetFileHeader(header, inPath) || header.writerFormatName.empty())
        return nullptr;
    // After the renaming, the display name must match as a whole, not just in part.
    const auto found =
        std::ranges::find(mModules, CurrentDisplayName(header.writerFormatName), DisplayNameOf);
    return found == mModules.end() ? nullptr : *found;
}

Result EncoderFactory::CreateSequenceForFile(const std::u16string& inPath,
                                             InterfaceRef<CV::ISequence>& outSequence)
{
    InterfaceRef<CV::IMasterClip> clip;
    // A failed import leaves outSequence as the caller passed it.
    if (const Result imported = CreateMasterClipFromFilePath(inPath, clip); Failed(imported))
        return imported;
    outSequence = CreateProxySequenceForMasterClip(clip, FieldType::kUnspecified);
    // The clip's video is set to scale to the frame before the clip goes into the sequence. If
    // adding it then fails, outSequence already holds the new sequence, so callers must go by the
    // result.
    CV::ExecuteAsOneStep(outSequence, CreateScaleToFrameSizeActions(*clip));
    return AddMasterClipToSequence(clip, outSequence);
}

} // namespace Ortiva
