/*
 * Checks how crop, scaling and blur settings reach the effects on the clip that an exporter is
 * given. The first tests call FilterGeometry directly with sizes and crop amounts and compare
 * numbers. The Filters fixture instead runs a job against the scripted exporter, then reads the
 * track item that the exporter received, its effect chain and its clip. The later tests change
 * settings through the parameter tab or a preset and look at both the tab and the exported effect,
 * since a correction must show in both.
 */
#include "FilterGeometry.h"
#include "FiltersParams.h"
#include "ScriptedEncoder.h"

#include <host/media/VideoFilterFactory.h>
#include <host/project/Source.h>

namespace Ortiva {
namespace {

using namespace Testing;
using Point = ZUL::ParamPoint<double>;

CV::VideoFormat Video(int inWidth, int inHeight, PixelAspectRatio inAspect = {}, FieldType inFields = {})
{
    return {tzamediatypes::kFrameRate_VideoPAL, {0, 0, inWidth, inHeight}, inAspect, inFields};
}

// The scale is the largest percentage at which the uncropped part still fits the output, and the
// position is where the source's centre must go, as a fraction of the output, to put that part in
// the middle. In the second case 50 x 50 pixels remain, so the scale is 200; their centre lies 25
// pixels up and left of the source's, which doubles to 50, and 50 + 50 of 100 gives 1.0.
TEST(FilterGeometry, ScalesAndCentresWhatRemains)
{
    // Positions fall on whole pixels. In the third case the centre of what remains is 37.5 pixels
    // right of the source's, so the exact place is 100 - 37.5 = 62.5 of 200; the expected 0.315 is
    // 63 of 200. In the fourth, 50 pixels of aspect 2:1 are as wide as 100 square ones, so 80 x 80
    // pixels grow by 125 percent.
    const struct
    {
        CV::VideoFormat source, output;
        ParamRect amounts;
        float scale;
        Point position;
    } cases[] = {
        {Video(720, 480), Video(640, 480), {}, 88.8889F, {0.5, 0.5}},
        {Video(100, 100), Video(100, 100), {0, 0, 50, 50}, 200, {1.0, 1.0}},
        {Video(100, 100), Video(200, 100), {75, 0, 0, 0}, 100, {0.315, 0.5}},
        {Video(100, 100), Video(50, 100, {2, 1}), {20, 20, 0, 0}, 125, {0.38, 0.38}},
    };
    for (const auto& each : cases) {
        const MotionValues motion =
            FilterGeometry::Create(each.source, each.output, each.amounts)->ScaleToFit();
        EXPECT_NEAR(motion.scale, each.scale, 0.001);
        EXPECT_DOUBLE_EQ(motion.position.x, each.position.x);
        EXPECT_DOUBLE_EQ(motion.position.y, each.position.y);
    }

    // Without scaling, cutting 10 on the left and 30 on the right leaves a part centred at 350
    // instead of 360. The source therefore moves 10 pixels right of the output's centre at 340, to
    // 350 of 680.
    const auto shifted = FilterGeometry::Create(Video(720, 480), Video(680, 480), {10, 0, 30, 0});
    EXPECT_EQ(shifted->CentreAtOwnSize().position, (Point{350.0 / 680, 0.5}));
}

// The output is half the source's size, so the amounts 15, 15, 2 and 6 become 7.5, 7.5, 1 and 3,
// and fractions are dropped. With fields, top and bottom also go down to even numbers, 7 to 6 and
// 3 to 2, because an odd count of lines would swap the fields; left and right are not affected.
TEST(FilterGeometry, CropsWholeOutputPixelsAndEvenLinesOfFields)
{
    const auto cut = [](FieldType inFields) {
        return FilterGeometry::Create(Video(200, 200), Video(100, 100, {}, inFields), {15, 15, 2, 6})
            ->GetCropValues();
    };
    const CropValues frames = cut(FieldType::kProgressive), fields = cut(FieldType::kUpperFirst);
    EXPECT_EQ(std::tuple(frames.left, frames.top, frames.right, frames.bottom), std::tuple(7, 7, 1, 3));
    EXPECT_EQ(std::tuple(fields.left, fields.top, fields.right, fields.bottom), std::tuple(7, 6, 1, 2));
}

TEST(FilterGeometry, DoesNotExistWithoutPixels)
{
    // 60 + 40 uses up the whole width of 100, so exactly nothing remains; the next case cuts more
    // than the height.
    EXPECT_FALSE(FilterGeometry::Create(Video(100, 100), Video(100, 100), {60, 0, 40, 0}));
    EXPECT_FALSE(FilterGeometry::Create(Video(100, 100), Video(100, 100), {0, 101, 0, 0}));
    EXPECT_FALSE(FilterGeometry::Create(Video(100, 100), Video(0, 100), {}));
    // Negative amounts would make an empty source count as 1 x 1 pixels, so the source's own size
    // has to be checked as well.
    EXPECT_FALSE(FilterGeometry::Create(Video(0, 0), Video(100, 100), {-1, -1, 0, 0}));
}

/// Makes every effect with a single parameter, a float.
class ShortFilters final : public ZUL::Component<ShortFilters, RQ::IVideoFilterFactory, CV::IVideoFilter>
{
public:
    // One class is both the factory and its effects: the registered instance has an empty match
    // name, and CreateVideoFilter makes further instances that carry the name asked for.
    explicit ShortFilters(std::string_view inMatchName = {}) : mMatchName(inMatchName) {}

    InterfaceRef<CV::IVideoFilter> CreateVideoFilter(std::string_view inMatchName) const override
    {
        return ZUL::MakeComponent<ShortFilters>(inMatchName);
    }

    std::string GetMatchName() const override { return mMatchName; }
    // The -1 serves as a mark: a test that still finds it knows that nothing was written to the
    // parameter.
    std::vector<CV::ComponentValue> GetParamDefaults() const override { return {-1.0F}; }
    bool IsIntrinsic() const override { return mMatchName == RQ::kMatchnameMotion; }

private:
    std::string mMatchName;
};

class Filters : public ScriptedEncoder
{
protected:
    // These are indices into the item's component chain, so their order must match the order in
    // which the effects are added. Effect uses at(), which throws if the chain is shorter.
    enum Position
    {
        kMotion,
        kCrop,
        kBlur
    };

    /// The item that a job of inEncoder exports.
    InterfaceRef<CV::IClipTrackItem> ExportedItem(const InterfaceRef<IEncoder>& inEncoder)
    {
        // The job is ended as cancelled because only what the exporter was given matters here. The
        // returned reference keeps the item alive after the job is gone.
        Job job(inEncoder);
        EXPECT_EQ(RunJob(job, kResultCancelled), kResultCancelled);
        return exporter->video->GetTracks().at(0)->GetClipItems().at(0);
    }

    static InterfaceRef<CV::IComponent> Effect(const InterfaceRef<CV::IClipTrackItem>& inItem,
                                               Position inWhich)
    {
        return ZUL::Require<CV::ITrackItemComponents>(inItem)->GetComponentChain()->GetComponents().at(
            inWhich);
    }

    static InterfaceRef<CV::IVideoClip> Clip(const InterfaceRef<CV::IClipTrackItem>& inItem)
    {
        return ZUL::Require<CV::IVideoClip>(inItem->GetClip()->GetMediaClip());
    }

    /// Zero while the effect is bypassed.
    double ExportedBlurriness(const InterfaceRef<IEncoder>& inEncoder)
    {
        const auto blur = Effect(ExportedItem(inEncoder), kBlur);
        return blur->IsBypassed() ? 0.0 : std::get<double>(blur->GetParams().at(0)->GetValue());
    }
};

// Each case needs a new encoder, as the first one depends on no crop type having been set. The
// blur must stay bypassed throughout, since no case turns it on.
TEST_F(Filters, TheCropTypeDecidesWhichEffectsAct)
{
    const struct
    {
        std::optional<CropType> type;
        bool motion, crop, scaledToFrame;
    } cases[] = {{std::nullopt, false, false, true},
                 {CropType::kScaleToFit, true, true, false},
                 {CropType::kBlackBorders, false, true, true},
                 {CropType::kChangeOutputSize, true, false, false}};

    for (const auto& each : cases) {
        const auto encoder = NewEncoder();
        if (each.type)
            SetCrop(encoder, *each.type, {10, 10, 10, 10});
        const auto item = ExportedItem(encoder);
        EXPECT_EQ(!Effect(item, kMotion)->IsBypassed(), each.motion);
        EXPECT_EQ(!Effect(item, kCrop)->IsBypassed(), each.crop);
        EXPECT_EQ(Clip(item)->GetScaleToFrameSize(), each.scaledToFrame);
        EXPECT_TRUE(Effect(item, kBlur)->IsBypassed());
    }
}

TEST_F(Filters, AParameterThatIsMissingOrOfAnotherTypeIsPassedOver)
{
    // From here on the effects come from ShortFilters, and this must precede the export that
    // builds the chain.
    ZUL::ClassFactory::RegisterComponent<ShortFilters>(RQ::kVideoFilterFactoryClassID, "ShortFilters");
    const auto encoder = NewEncoder();
    SetCrop(encoder, CropType::kScaleToFit, {180, 0, 0, 0});

    const auto item = ExportedItem(encoder);
    // The crop's first value is a float and is stored: 180 pixels are 25 percent of 720. What
    // motion offers first is not a float, so the default stays, and values for parameters that do
    // not exist are skipped without failing the export.
    EXPECT_EQ(std::get<float>(Effect(item, kCrop)->GetParams().at(0)->GetValue()), 25.0F);
    EXPECT_EQ(std::get<float>(Effect(item, kMotion)->GetParams().at(0)->GetValue()), -1.0F);
}

TEST_F(Filters, DVIsNotScaledIntoVGAUnlessItGetsBorders)
{
    // The source has to be replaced before NewEncoder, which takes it from the fixture.
    source = MakeSource(Video(720, 480, tzamediatypes::kPixelAspectRatio_DVNTSC));
    const auto encoder = NewEncoder();
    EXPECT_FALSE(Clip(ExportedItem(encoder))->GetScaleToFrameSize());
    SetCrop(encoder, CropType::kBlackBorders, {});
    EXPECT_TRUE(Clip(ExportedItem(encoder))->GetScaleToFrameSize());
}

// Without media information the clip plays the sequence itself. Once it is set, the clip's source
// is that media, compared by identity, and frame blending must reach this clip too.
TEST_F(Filters, SourceMediaPlaysInPlaceOfTheSequence)
{
    const auto encoder = NewEncoder();
    EXPECT_TRUE(Clip(ExportedItem(encoder))->GetSource()->GetSequence() == source);

    const auto media = MakeMediaInfo(kPALVideo);
    encoder->SetSourceMediaInfo({.mediaInfo = media});
    encoder->SetUseFrameBlending(true);
    const auto clip = Clip(ExportedItem(encoder));
    EXPECT_TRUE(clip->GetSource()->GetMedia()->GetMediaInfo() == media);
    EXPECT_TRUE(clip->GetFrameBlending());
}

TEST_F(Filters, AnEmptySourceHasNothingToExport)
{
    // The capture must exist before the job starts, or the message would be missed.
    const TraceCapture trace;
    source = CV::SequenceFactory::CreateSequence(u"empty", kPALVideo, {});
    EXPECT_EQ(Job(NewEncoder()).Start("/out.mp4"), kResultNothingToExport);
    EXPECT_NE(trace.Text().find("Source sequence is empty."), std::string::npos);
    // The exporter gets its audio group with a sample rate even though the start then fails.
    EXPECT_EQ(exporter->audio->GetAudioFormat().sampleRate, tzamediatypes::kFrameRate_Audio48000);
}

TEST_F(Filters, TheTabSwitchesTheBlurAndAPresetCarriesIt)
{
    const auto encoder = NewEncoder();
    SetBlur(encoder, 12.5, 2);
    EXPECT_EQ(ExportedBlurriness(encoder), 12.5);
    const auto blurred = Ask(encoder, &IEncoder::CreatePresetFromSettings)->Clone();

    // Starts as true so that the check below proves ParamChanged wrote false, instead of leaving
    // the variable alone.
    bool changed = true;
    SV::SetGroupEnabled(*Ask(encoder, &IEncoder::GetFilterParamContainer), kBlurGroup, false);
    encoder->ParamChanged(kFiltersMultiGroup, kBlurGroup, changed);
    EXPECT_FALSE(changed);
    EXPECT_EQ(ExportedBlurriness(encoder), 0.0);
    const auto sharp = Ask(encoder, &IEncoder::CreatePresetFromSettings)->Clone();

    const auto other = NewEncoder();
    other->ApplyPreset(blurred);
    EXPECT_EQ(ExportedBlurriness(other), 12.5);
    EXPECT_EQ(std::get<std::int32_t>(Effect(ExportedItem(other), kBlur)->GetParams().at(1)->GetValue()), 2);
    other->ApplyPreset(sharp);
    EXPECT_EQ(ExportedBlurriness(other), 0.0);
    // Switching the blur off bypasses the effect but keeps its number, so 12.5 is there when the
    // group is switched on again.
    EXPECT_EQ(SV::GetParamValue<double>(*Ask(other, &IEncoder::GetFilterParamContainer), kParamBlurriness),
              12.5);
}

// Blurriness is held to 0 to 50 and the dimension to 0 to 2, both ends included. NaN becomes 0; it
// passes any plain comparison with the limits as false, so clamping alone would not catch it.
TEST_F(Filters, ABlurThatTheFilterCannotTakeIsCorrectedAndListed)
{
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    const struct
    {
        std::u16string_view id;
        SV::ParamValue asked, used;
    } cases[] = {
        {kParamBlurriness, 12.5, 12.5},
        {kParamBlurriness, 50.0, 50.0},
        {kParamBlurriness, -5.0, 0.0},
        {kParamBlurriness, -1e9, 0.0},
        {kParamBlurriness, 51.0, 50.0},
        {kParamBlurriness, 1e9, 50.0},
        {kParamBlurriness, kInfinity, 50.0},
        {kParamBlurriness, -kInfinity, 0.0},
        {kParamBlurriness, std::numeric_limits<double>::quiet_NaN(), 0.0},
        {kParamBlurDimension, 2, 2},
        {kParamBlurDimension, 7, 2},
        {kParamBlurDimension, -1, 0},
    };
    const auto encoder = NewEncoder();
    SetBlur(encoder, 1);
    const auto tab = Ask(encoder, &IEncoder::GetFilterParamContainer);
    for (const auto& each : cases) {
        // The index of the case, which works only because each is a reference into the array; a
        // copy would have an unrelated address.
        SCOPED_TRACE(&each - cases);
        SV::SetParamValue(*tab, each.id, each.asked);
        bool changed = false;
        encoder->ParamChanged(kFiltersMultiGroup, each.id, changed);
        // This holds for NaN too, as NaN is unequal to everything. The list must be empty again
        // after a value that needed no correction, so entries may not pile up from case to case.
        const bool isCorrected = each.asked != each.used;
        EXPECT_EQ(changed, isCorrected);
        EXPECT_EQ(encoder->GetChangedParams(kFiltersMultiGroup).size(), isCorrected ? 1U : 0U);
        EXPECT_EQ(tab->FindParam(each.id, SV::Search::kRecursive)->GetValue(), each.used);

        // Read straight from the effect, because ExportedBlurriness reports 0 for a bypassed one
        // and would hide the stored value.
        const auto blur = Effect(ExportedItem(encoder), kBlur)->GetParams();
        if (each.id == kParamBlurriness)
            EXPECT_EQ(blur.at(0)->GetValue(), CV::ComponentValue(std::get<double>(each.used)));
        else
            EXPECT_EQ(blur.at(1)->GetValue(), CV::ComponentValue(std::get<std::int32_t>(each.used)));
    }
}

// The values are written into the preset's own container, so no ParamChanged call corrects them on
// the way. ApplyPreset must do it: it still succeeds, and 1e9 becomes 50 and 9 becomes 2 in both
// the tab and the effect.
TEST_F(Filters, APresetsBlurIsCorrectedAsTheTabsIs)
{
    const auto preset = Ask(NewEncoder(), &IEncoder::CreatePresetFromSettings)->Clone();
    const SV::ParamContainerRef stored = preset->GetFilterParamContainer();
    SV::SetGroupEnabled(*stored, kBlurGroup, true);
    SV::SetParamValue(*stored, kParamBlurriness, 1e9);
    SV::SetParamValue(*stored, kParamBlurDimension, 9);

    const auto encoder = NewEncoder();
    ASSERT_EQ(encoder->ApplyPreset(preset), kResultOK);
    EXPECT_EQ(ExportedBlurriness(encoder), 50.0);
    const auto tab = Ask(encoder, &IEncoder::GetFilterParamContainer);
    EXPECT_EQ(SV::GetParamValue<double>(*tab, kParamBlurriness), 50.0);
    EXPECT_EQ(SV::GetParamValue<std::int32_t>(*tab, kParamBlurDimension), 2);
}

TEST_F(Filters, TheTabNeedsAnOwnerButDoesNotKeepIt)
{
    const auto params = ZUL::MakeComponent<FiltersParams>();
    EXPECT_EQ(params->SetStandardFilters(nullptr), kResultFilterParamsWithoutOwner);
    // The encoder is a temporary that is gone after this statement. FiltersParams must not keep
    // its filters alive, so the later read finds no owner and throws, while a change notice is
    // simply ignored.
    EXPECT_EQ(params->SetStandardFilters(Ask(NewEncoder(), &IEncoder::GetStandardFilters)), kResultOK);

    SV::ParamContainerRef tab;
    params->GetParamGroup(tab);
    EXPECT_NO_THROW(params->OnParamChanged(kParamBlurriness));
    EXPECT_THROW(params->ReadParamContainer(tab), ZUL::NullInterfaceException);
}

} // namespace
} // namespace Ortiva
