/*
 * Checks how an encoder keeps its settings and what follows from them: presets, cropping,
 * previews, parameter changes, summaries and native profiles. The fixture's script says what the
 * scripted exporter reports, and a test that alters it after making the encoder plays an exporter
 * whose answers have changed. Expected sizes follow from a source of 720 by 576 and an output of
 * 640 by 480, mostly read through PreviewFrame.
 */
#include "NativeProfile.h"
#include "Preset.h"
#include "ScriptedEncoder.h"

#include <host/foundation/Contract.h>
#include <host/foundation/WeakReference.h>
#include <host/media/PostProcessor.h>

namespace Ortiva {
namespace {

using namespace Testing;

using EncoderSettings = ScriptedEncoder;

// A frame without extent, whose size cannot serve as a divisor when it is fitted.
struct EmptyFrame final : ZUL::Component<EmptyFrame, SV::IVideoFrame>
{
    ParamRect GetBounds() const override { return {}; }
    PixelAspectRatio GetPixelAspectRatio() const override { return {}; }
    FieldType GetFieldType() const override { return {}; }
    std::span<std::uint8_t> GetPixels() override { return {}; }
};

/// All zero without an output preview.
ParamRect PreviewFrame(const InterfaceRef<IEncoder>& inEncoder)
{
    const auto preview = Ask(inEncoder, &IEncoder::GetOutputPreview);
    return preview ? preview->GetFrameRect() : ParamRect();
}

TEST_F(EncoderSettings, APresetCarriesEverySwitchToAnotherEncoder)
{
    const auto first = NewEncoder();
    SetCrop(first, CropType::kBlackBorders, {1, 2, 3, 4});
    first->SetExportAudio(false, /*inNotify=*/false);
    first->SetDoEmulation(true);
    first->SetXMPExportOptions(kXMPExportOptionSidecar);
    first->SetUseMaximumRenderQuality(true);
    first->SetUseFrameBlending(true);
    const auto preset = Ask(first, &IEncoder::CreatePresetFromSettings);

    const auto second = NewEncoder();
    // On beforehand, so the preset has to carry switches that are off as well as those that are
    // on.
    second->SetUsePreviews(true);
    ASSERT_EQ(second->ApplyPreset(preset), kResultOK);
    const auto filters = Ask(second, &IEncoder::GetStandardFilters);
    EXPECT_TRUE(filters->GetCropEnabled());
    EXPECT_EQ(filters->GetCropType(), CropType::kBlackBorders);
    EXPECT_EQ(filters->GetCropRect(), (ParamRect{1, 2, 3, 4}));
    EXPECT_TRUE(second->GetExportVideo() && !second->GetExportAudio() && second->GetDoEmulation());
    EXPECT_TRUE(second->GetUseMaximumRenderQuality() && second->GetUseFrameBlending() &&
                !second->GetUsePreviews());
    EXPECT_EQ(second->GetXMPExportOptions(), kXMPExportOptionSidecar);
    EXPECT_TRUE(preset->GetFilterParamContainer() == Ask(second, &IEncoder::GetFilterParamContainer));
    EXPECT_TRUE(preset->GetPostProcParamContainer() == Ask(second, &IEncoder::GetPostProcParamContainer));
}

TEST_F(EncoderSettings, AnEncoderAnswersForItsOwnInterfacesAndNoOther)
{
    const auto encoder = NewEncoder();
    // By the rules of COM, only the pointer to the unknown interface identifies an object;
    // pointers to its other interfaces may differ.
    const auto identity = [](const auto& inInterface) {
        return InterfaceRef<ZUL::ZULUnknown>::Query(inInterface.Get()).Get();
    };
    const auto weak = InterfaceRef<ZUL::IWeakReferenceCapable>::Query(encoder.Get());
    const auto filters = InterfaceRef<IStandardFilters>::Query(encoder.Get());
    ASSERT_TRUE(weak && filters && identity(encoder));
    EXPECT_EQ(identity(weak), identity(encoder));
    EXPECT_TRUE(filters == Ask(encoder, &IEncoder::GetStandardFilters));
    EXPECT_TRUE(InterfaceRef<IEncoder>::Query(filters.Get()) == encoder);

    // Starts as a pointer that is not null, so that the clearing on failure shows.
    void* found = &found;
    EXPECT_EQ(encoder->QueryInterface(Guid("0B1F9E37-6C52-4D0A-8E44-21D7A9C3F560"), &found),
              ZUL::kResultNoInterface);
    EXPECT_EQ(found, nullptr);
}

TEST_F(EncoderSettings, APresetOfAnotherModuleChangesNothing)
{
    const auto encoder = NewEncoder();
    const auto preset = Ask(encoder, &IEncoder::CreatePresetFromSettings);
    // Changed after the preset was made, so a preset that was applied in spite of the mismatch
    // would turn it off again.
    encoder->SetUseFrameBlending(true);

    // The encoder now reports another module than the one its preset was made for. First the file
    // type differs, then the class, and either is enough to refuse.
    script.fileType = RQ::kFileTypeF4V;
    EXPECT_EQ(encoder->ApplyPreset(preset), kResultPresetOfAnotherModule);
    script = {.classID = RQ::kExporterClassHost};
    EXPECT_EQ(encoder->ApplyPreset(preset), kResultPresetOfAnotherModule);
    EXPECT_TRUE(encoder->GetUseFrameBlending());
    // A null preset breaks the contract and raises, where a foreign one gives a result code.
    EXPECT_THROW(encoder->ApplyPreset(nullptr), tzacore::utility::ContractViolation);
}

TEST_F(EncoderSettings, CropAmountsAreIgnoredWhileCroppingIsOff)
{
    // The filters are an interface of the encoder itself, so holding them keeps it alive after the
    // temporary reference is gone.
    const auto filters = Ask(NewEncoder(), &IEncoder::GetStandardFilters);
    filters->SetCropRect({1, 2, 3, 4});
    EXPECT_EQ(filters->GetCropRect(), ParamRect());
}

TEST_F(EncoderSettings, ANegativeCropAmountCutsNothing)
{
    const auto encoder = NewEncoder();
    // The amounts are left, top, right and bottom. The huge negative one would overflow if it were
    // subtracted from the width before being raised to 0. Only the top cuts: 576 - 5 = 571.
    SetCrop(encoder, CropType::kChangeOutputSize, {-10, 5, -2147483647, -1});
    EXPECT_EQ(Ask(encoder, &IEncoder::GetStandardFilters)->GetCropRect(), (ParamRect{0, 5, 0, 0}));
    EXPECT_EQ(PreviewFrame(encoder), (ParamRect{0, 0, 720, 571}));

    const auto preset = Ask(encoder, &IEncoder::CreatePresetFromSettings);
    EXPECT_EQ(preset->GetCropRect(), (ParamRect{0, 5, 0, 0}));
    // Written into the preset directly, past the checks of the encoder's filters, so applying a
    // preset must not let negative amounts in either.
    ZUL::Require<Preset>(preset)->SetCropRect({-1, -1, 8, -1});
    const auto other = NewEncoder();
    ASSERT_EQ(other->ApplyPreset(preset), kResultOK);
    EXPECT_EQ(Ask(other, &IEncoder::GetStandardFilters)->GetCropRect(), (ParamRect{0, 0, 8, 0}));
}

TEST_F(EncoderSettings, ThePreviewHasTheCroppedSizeOnlyWhileTheCropChangesTheSize)
{
    const auto encoder = NewEncoder();
    const auto filters = Ask(encoder, &IEncoder::GetStandardFilters);
    SetCrop(encoder, CropType::kChangeOutputSize, {100, 40, 100, 40});
    // 720 - 100 - 100 = 520 and 576 - 40 - 40 = 496.
    EXPECT_EQ(PreviewFrame(encoder), (ParamRect{0, 0, 520, 496}));

    // Together 800 of 720 columns, which leaves no picture. The next, smaller crop has to bring
    // the preview back.
    filters->SetCropRect({400, 0, 400, 0});
    EXPECT_EQ(PreviewFrame(encoder), ParamRect());
    filters->SetCropRect({20, 0, 0, 0});
    EXPECT_EQ(PreviewFrame(encoder), (ParamRect{0, 0, 700, 576}));

    filters->SetCropEnabled(false);
    // Without the crop, the size is the exporter's again.
    EXPECT_EQ(PreviewFrame(encoder), (ParamRect{0, 0, 640, 480}));
}

TEST_F(EncoderSettings, ThePreviewFollowsTheChosenMultigroupAndTheVideoSwitch)
{
    // Added behind the script's own group, so its index is 1.
    script.multiGroups.push_back(RQ::OutputSettings{320, 240, tzamediatypes::kFrameRate_Film24});
    const auto encoder = NewEncoder();
    encoder->SetMultiGroupIndex(1);
    EXPECT_EQ(PreviewFrame(encoder), (ParamRect{0, 0, 320, 240}));

    encoder->SetExportVideo(false, /*inNotify=*/true);
    EXPECT_FALSE(Ask(encoder, &IEncoder::GetOutputPreview));
    encoder->SetExportVideo(true, /*inNotify=*/true);
    // The frame rate shows that the choice of group outlasts switching video off and on.
    EXPECT_EQ(Ask(encoder, &IEncoder::GetOutputPreview)->GetFrameRate(), tzamediatypes::kFrameRate_Film24);

    // Past the groups 0 and 1, so there are no output settings to preview. The source preview and
    // the export itself still work.
    encoder->SetMultiGroupIndex(2);
    encoder->SetExportAudio(false, /*inNotify=*/true);
    EXPECT_FALSE(Ask(encoder, &IEncoder::GetOutputPreview));
    EXPECT_EQ(Ask(encoder, &IEncoder::GetSourcePreview)->GetFrameRect(), source->GetVideoFrameRect());
    EXPECT_EQ(Job(encoder).Start("/out.mp4"), kResultOK);
}

TEST_F(EncoderSettings, AnEncoderMayDoWithoutAnOutputPreview)
{
    const auto encoder = NewEncoder(kEncoderWithoutOutputPreview);
    // Both settings concern the preview, and have to cope with there being none.
    SetCrop(encoder, CropType::kScaleToFit, {8, 8, 8, 8});
    SetBlur(encoder, 2);
    EXPECT_FALSE(Ask(encoder, &IEncoder::GetOutputPreview));
}

TEST_F(EncoderSettings, TheExporterHearsOnlyOfItsOwnParameters)
{
    const auto encoder = NewEncoder();
    // Altered without telling the encoder, so the preview's width shows which notices make it ask
    // the exporter again.
    script.multiGroups[0]->width = 800;
    bool changed = false;
    // A delivery parameter has no bearing on the picture: the preview keeps its 640.
    encoder->ParamChanged(Kelloway::kMultiGroup, Kelloway::kDeliveryFolder, changed);
    EXPECT_EQ(PreviewFrame(encoder).Width(), 640);
    // A changed crop refreshes the preview, which now has the 800.
    encoder->ParamChanged(u"Group0", kCropSettingsChanged, changed);
    EXPECT_EQ(PreviewFrame(encoder).Width(), 800);
    encoder->ParamChanged(u"Group0", kRenderSettingsChanged, changed);
    encoder->ParamChanged(kFiltersMultiGroup, kParamBlurriness, changed);
    EXPECT_FALSE(changed);

    encoder->ParamChanged(u"Group0", u"Width", changed);
    EXPECT_TRUE(changed);
    // The four earlier notices were kept from the exporter, even those that came under its own
    // Group0.
    EXPECT_EQ(exporter->changedParamIDs, std::vector<std::u16string>{u"Width"});
}

TEST_F(EncoderSettings, TheSummaryOfTheProductsOwnModulesNamesTheFieldOrder)
{
    // Makes a new encoder for each pair, after setting the source and the output it is to find.
    // Without an output field type, the exporter gives no output settings at all.
    const auto summary = [&](FieldType inSource, std::optional<FieldType> inOutput) {
        source = MakeSource({kPALVideo.frameRate, kPALVideo.frameRect, {}, inSource});
        script.multiGroups[0].reset();
        if (inOutput)
            script.multiGroups[0] = RQ::OutputSettings{.fieldType = *inOutput};
        std::u16string video, audio, bitrate;
        NewEncoder()->GetExportSummary(video, audio, bitrate);
        return video;
    };
    using enum FieldType;
    // Only a source with fields is called de-interlaced; a progressive one with the same output is
    // called progressive. An unspecified or missing output adds nothing.
    EXPECT_EQ(summary(kUpperFirst, kProgressive), u"Picture, De-interlaced");
    EXPECT_EQ(summary(kProgressive, kProgressive), u"Picture, Progressive");
    EXPECT_EQ(summary(kLowerFirst, kUpperFirst), u"Picture, Upper");
    EXPECT_EQ(summary(kProgressive, kLowerFirst), u"Picture, Lower");
    EXPECT_EQ(summary(kProgressive, kUnspecified), u"Picture");
    EXPECT_EQ(summary(kUpperFirst, std::nullopt), u"Picture");
    script.classID = RQ::kExporterClassHost;
    // For a module of another class, the exporter's text stays as it is.
    EXPECT_EQ(summary(kProgressive, kProgressive), u"Picture");
}

TEST_F(EncoderSettings, ANativeProfileIsKnownByItsExtension)
{
    const auto encoder = NewEncoder();
    const auto read = [&](const char* inName, PresetFileInfo& outInfo) {
        // The content is written the same way for every name, so the name alone decides the
        // result.
        return encoder->ReadNativeProfile(Wide(WriteNativeProfile(inName, u"Scripted")), outInfo);
    };
    for (const char* const name : {"a.prx", "a.vpr", "a.vprx"}) {
        PresetFileInfo info;
        EXPECT_EQ(read(name, info), kResultOK) << name;
        EXPECT_EQ(info.writerFormatName + u'|' + info.presetName, u"Scripted|Mine");
        EXPECT_TRUE(info.hasVideoSettings && !info.hasAudioSettings);
    }
    // The extension has to match in case, and "vpr" is a whole name without an extension.
    for (const char* const name : {"a.VPRX", "a.epr", "vpr"}) {
        PresetFileInfo info;
        EXPECT_EQ(read(name, info), kResultNotANativePreset) << name;
    }
}

TEST_F(EncoderSettings, TheCurrentFrameIsFittedIntoItsTarget)
{
    const auto preview = Ask(NewEncoder(), &IEncoder::GetOutputPreview);
    const auto fitted = [&](int inWidth, int inHeight) {
        InterfaceRef<SV::IVideoFrame> frame;
        preview->GetCurrentFrame(frame, {0, 0, inWidth, inHeight}, {});
        return frame ? frame->GetBounds() : ParamRect();
    };
    // The exporter has no current frame yet, which gives no frame rather than an error.
    EXPECT_EQ(fitted(320, 240), ParamRect());

    // With pixels of 9:10, the 720 columns appear as 648. A target of 320 by 240 is limited by its
    // width: 480 * 320 / 648 is about 237. One of 400 by 240 is limited by its height: 648 * 240 /
    // 480 = 324.
    script.currentFrame = TY::CreateVideoFrame(SV::kPixelFormat_BGRA_4444_8u, 720, 480, {9, 10});
    EXPECT_EQ(fitted(320, 240), (ParamRect{0, 0, 320, 237}));
    EXPECT_EQ(fitted(400, 240), (ParamRect{0, 0, 324, 240}));
    // A target without width or height has no room for a picture, so no frame is made.
    EXPECT_EQ(fitted(0, 240), ParamRect());
    EXPECT_EQ(fitted(320, 0), ParamRect());

    script.currentFrame = ZUL::MakeComponent<EmptyFrame>();
    EXPECT_EQ(fitted(320, 240), ParamRect());
}

} // namespace
} // namespace Ortiva
