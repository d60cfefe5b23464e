/*
 * Builds an encoder from a source and the parsed options, and saves an encoder's settings as a
 * preset. Settings go on in layers: the preset, then crop, size and blur, then the metadata, so
 * that the command line overrides the preset. Size and blur are written to parameter containers
 * and announced with ParamChanged, while the crop goes through the standard filters. Refused input
 * is raised as Failure, but a rounded size or cue points past the end only print a warning.
 */
#include "Settings.h"

#include <ortiva/ClassIDs.h>
#include <ortiva/EncoderFactory.h>
#include <ortiva/FileBasedPresetHandler.h>
#include <ortiva/XMPMarkers.h>

#include <host/foundation/ClassFactory.h>
#include <host/foundation/PathUtils.h>
#include <host/media/ParamIDs.h>

#include <iostream>

using namespace Ortiva;

namespace {

// The first module whose Operation14 answers true for the extension is taken, so the factory's
// order decides between several.
InterfaceRef<RQ::IExporterModule> FindModule(const IEncoderFactory& inFactory, const std::u16string& inOutput)
{
    const std::u16string extension = ZUL::PathUtils::GetExtensionPart(inOutput);
    for (const auto& module : inFactory.GetExporterModules()) {
        // The empty test must come first, because substr(1) throws on an empty string. Otherwise
        // it drops the leading dot, so ".mp4" is passed as "mp4".
        if (!extension.empty() && module->Operation14(extension.substr(1)))
            return module;
    }
    // A path without an extension ends here as well. The exit code is the one for a bad command
    // line, since the output's name is at fault.
    throw Failure(inOutput, u"No exporter writes files with this extension.", kExitUsage);
}

void ApplyPreset(IEncoder& ioEncoder, const std::u16string& inPath)
{
    const auto preset = FileBasedPresetHandler::ReadPresetFromFile(inPath);
    if (!preset)
        throw Failure(inPath, u"The preset could not be read.");
    if (Failed(ioEncoder.ApplyPreset(preset)))
        throw Failure(inPath, u"The preset is for another output format.");
}

/// Zero for an output without a picture.
FrameSize GetSize(const IEncoder& inEncoder)
{
    // Asks for the output settings instead of reading the parameters, so after ParamChanged the
    // answer shows what the exporter made of a requested size.
    RQ::OutputSettings settings;
    inEncoder.QueryOutputSettings(/*inMultiGroupIndex=*/0, settings);
    return {static_cast<std::int32_t>(settings.width), static_cast<std::int32_t>(settings.height)};
}

/// The exporter would put a value out of its parameter's range back to the default.
bool IsInRange(const SV::IExporterParamContainer& inParams, std::u16string_view inID, std::int32_t inValue)
{
    const auto param = inParams.FindParam(inID, SV::Search::kRecursive);
    // A parameter that is not found, or that has no range, lets every value pass. The range is
    // read as 32-bit integers, so this is only for integer parameters.
    const auto range = param ? param->GetValueRange() : std::nullopt;
    return !range || (std::get<std::int32_t>(range->minimum) <= inValue &&
                      inValue <= std::get<std::int32_t>(range->maximum));
}

void SetSize(IEncoder& ioEncoder, FrameSize inSize)
{
    SV::ParamContainerRef params;
    ioEncoder.GetExportParamContainer(params);
    // Both sides are checked before either is written, so a refused size leaves the parameters as
    // they were.
    if (!IsInRange(*params, RQ::kParamVideoWidth, inSize.width) ||
        !IsInRange(*params, RQ::kParamVideoHeight, inSize.height))
        throw Failure(u"--size", u"The output format does not allow this frame size.");
    SetParamValue(*params, RQ::kParamVideoWidth, inSize.width);
    SetParamValue(*params, RQ::kParamVideoHeight, inSize.height);

    // Within the range, the exporter corrects a size only by rounding it to one that its codec takes.
    bool rounded = false;
    ioEncoder.ParamChanged(RQ::kExporterMultiGroup, RQ::kParamVideoWidth, rounded);
    // Comparing the sizes gives the user the actual numbers. If 641x480 comes back as 640x480, the
    // warning names 640x480 and the job goes on.
    const FrameSize size = GetSize(ioEncoder);
    if (size.width != inSize.width || size.height != inSize.height)
        std::cerr << "ortiva-encode: The frame size was rounded to " << size.width << 'x' << size.height
                  << ".\n";
}

void SetCrop(IEncoder& ioEncoder, const ParamRect& inSourceFrame, const Options& inOptions)
{
    InterfaceRef<IStandardFilters> filters;
    ioEncoder.GetStandardFilters(filters);
    filters->SetCropEnabled(true);
    // An option that is not given falls back to what the filters already hold. With --crop-type
    // alone, the preset's rectangle stays in use.
    filters->SetCropType(inOptions.cropType.value_or(filters->GetCropType()));
    filters->SetCropRect(inOptions.crop.value_or(filters->GetCropRect()));

    // Read back so that the check below also covers a rectangle that came from the preset.
    const ParamRect crop = filters->GetCropRect();
    // Each edge may be as large as INT32_MAX, so subtracting two of them could overflow 32 bits. A
    // width of 1920 with 100 cut on the left and 20 on the right leaves 1800.
    const std::int64_t width = std::int64_t{inSourceFrame.Width()} - crop.left - crop.right;
    const std::int64_t height = std::int64_t{inSourceFrame.Height()} - crop.top - crop.bottom;
    if (width <= 0 || height <= 0)
        throw Failure(u"--crop", u"Nothing of the picture is left.");
    // With this type, the output frame takes the size of what the crop leaves.
    if (filters->GetCropType() == CropType::kChangeOutputSize)
        SetSize(ioEncoder, {static_cast<std::int32_t>(width), static_cast<std::int32_t>(height)});
}

void SetBlur(IEncoder& ioEncoder, double inAmount)
{
    SV::ParamContainerRef params;
    ioEncoder.GetFilterParamContainer(params);
    // Both the amount and the group's switch are written before either change is announced. An
    // amount of 0 is stored too, with the group disabled.
    SetParamValue(*params, kParamBlurriness, inAmount);
    SetGroupEnabled(*params, kBlurGroup, inAmount > 0);

    bool corrected = false;
    ioEncoder.ParamChanged(kFiltersMultiGroup, kParamBlurriness, corrected);
    ioEncoder.ParamChanged(kFiltersMultiGroup, kBlurGroup, corrected);
}

void SetPicture(IEncoder& ioEncoder, const Source& inSource, const Options& inOptions)
{
    const bool crops = inOptions.crop || inOptions.cropType;
    // A width of 0 means that there is no picture. The test comes before any change and only
    // matters when a picture option was given, so a plain .wav job passes.
    if ((crops || inOptions.size || inOptions.blur) && GetSize(ioEncoder).width == 0)
        throw Failure(u"--size, --crop and --blur", u"The output has no picture.");
    if (crops)
        SetCrop(ioEncoder, inSource.sequence->GetVideoFrameRect(), inOptions);
    // This follows the crop so that an explicit --size replaces the size a crop type may have set.
    // That cropped size must still be in range, or SetCrop has already failed.
    if (inOptions.size)
        SetSize(ioEncoder, *inOptions.size);
    if (inOptions.blur)
        SetBlur(ioEncoder, *inOptions.blur);
}

CuePointList ImportCuePoints(const IEncoder& inEncoder, const std::u16string& inPath)
{
    InterfaceRef<ICuePointEditor> editor;
    inEncoder.GetCuePointEditor(editor);

    CuePointList cuePoints;
    const Result result = editor->ImportCuePoints(inPath, cuePoints, /*inApply=*/true);
    // The two specific results are tested before the general Failed. This one is only a warning,
    // and the remaining cue points are still returned.
    if (result == kResultCuePointAfterEnd)
        std::cerr << "ortiva-encode: Cue points after the end of the source were left out.\n";
    else if (result == kResultCuePointTimeTaken)
        throw Failure(inPath, u"Two cue points have the same time.");
    else if (Failed(result))
        throw Failure(inPath, u"This is not a readable cue point file.");
    return cuePoints;
}

void SetMetadata(IEncoder& ioEncoder, const Source& inSource, const Options& inOptions)
{
    BinaryData packet = inSource.xmp;
    // The cue points must be in the packet before SetSourceXMP hands it to the encoder.
    if (inOptions.cuePoints)
        SetCuePoints(ImportCuePoints(ioEncoder, *inOptions.cuePoints), packet);
    // The encoder takes the start timecode from the packet.
    ioEncoder.SetSourceXMP(packet);
    ioEncoder.SetDropFrame(inSource.isDropFrame);

    // The test is for presence, not value: --xmp 0 clears all four bits, while leaving the option
    // out keeps the encoder's setting.
    if (inOptions.xmp)
        ioEncoder.SetXMPExportOptions(*inOptions.xmp);
}

} // namespace

InterfaceRef<IEncoder> CreateEncoder(const Source& inSource, const Options& inOptions)
{
    const auto factory = ZUL::RequireInstance<IEncoderFactory>(kEncoderFactoryClassID);
    auto encoder = factory->CreateEncoder(inSource.sequence, /*inSettings=*/nullptr,
                                          FindModule(*factory, inOptions.output), inOptions.output,
                                          kEncoderWithoutOutputPreview);
    // The preset has to come before SetPicture, which overwrites single settings and falls back to
    // the current crop values for those not given.
    if (inOptions.preset)
        ApplyPreset(*encoder, *inOptions.preset);
    SetPicture(*encoder, inSource, inOptions);
    SetMetadata(*encoder, inSource, inOptions);
    if (inOptions.devicePreview)
        encoder->SetDoEmulation(true);
    return encoder;
}

void SavePreset(IEncoder& inEncoder, const std::u16string& inPath)
{
    InterfaceRef<IPreset> preset;
    inEncoder.CreatePresetFromSettings(preset);
    // The preset is named after its file, and this must happen before writing for the name to be
    // saved.
    preset->SetPresetName(ZUL::PathUtils::SplitPath(inPath).name);
    if (Failed(FileBasedPresetHandler::WritePresetToFile(preset, inPath)))
        throw Failure(inPath, u"The preset could not be written.");
}
