/*
 * Checks which index GetRecommendedPreset returns for a sequence and a list of presets. Recommend
 * turns short Video rows into presets with four video parameters and asks for the best match to an
 * NTSC sequence of 720 by 480. Frame rate decides first, then pixel aspect, then frame area, and
 * on a tie the earlier preset wins. The remaining tests cover the H.264 module's coded aspect,
 * still exporters and presets without parameters.
 */
#include "PresetFixture.h"

#include <ortiva/RecommendedPreset.h>

#include <host/media/ParamIDs.h>

#include <limits>

namespace Ortiva {
namespace {

using SV::IntPoint;

// Rates are compared as ticks per frame, so a larger number is a slower rate: kNTSC / 2 is double
// the rate and kNTSC * 2 is half of it.
constexpr std::int64_t kNTSC = tzamediatypes::kFrameRate_VideoNTSC.GetTicksPerFrame();
constexpr std::int64_t kPAL = tzamediatypes::kFrameRate_VideoPAL.GetTicksPerFrame();
constexpr std::int64_t kFilm = tzamediatypes::kFrameRate_23976.GetTicksPerFrame();
constexpr std::int32_t kHuge = std::numeric_limits<std::int32_t>::max();

/// By default an exact match for the default sequence.
struct Video
{
    // Each member is a ParamValue, so that a case can also store a value of the wrong type, such
    // as 29.97.
    SV::ParamValue ticksPerFrame = kNTSC;
    SV::ParamValue aspect = IntPoint{10, 11};
    SV::ParamValue width = 720;
    SV::ParamValue height = 480;
};

class RecommendedPreset : public PresetFixture
{
protected:
    // The defaults here and in Video belong together: changing one alone would leave the table
    // without an exact match.
    static InterfaceRef<CV::ISequence> MakeSequence(PixelAspectRatio inAspect = {10, 11})
    {
        return CV::SequenceFactory::CreateSequence(
            u"Sequence", {tzamediatypes::kFrameRate_VideoNTSC, {0, 0, 720, 480}, inAspect},
            {tzamediatypes::kFrameRate_Audio48000});
    }

    static std::uint32_t Recommend(const std::vector<Video>& inVideos, const ModuleRef& inModule,
                                   const InterfaceRef<CV::ISequence>& inSequence = MakeSequence())
    {
        PresetList presets;
        for (const Video& video : inVideos) {
            const auto preset = MakePreset("", inModule);
            preset->SetExportParamContainer(MakeParams({{RQ::kParamVideoFPS, video.ticksPerFrame},
                                                        {RQ::kParamVideoAspect, video.aspect},
                                                        {RQ::kParamVideoWidth, video.width},
                                                        {RQ::kParamVideoHeight, video.height}}));
            presets.push_back(preset);
        }
        return GetRecommendedPreset(inSequence, presets, inModule);
    }
};

TEST_F(RecommendedPreset, TheRateCountsFirstThenTheAspectThenTheArea)
{
    const IntPoint square{1, 1};
    const struct
    {
        const char* why;
        std::vector<Video> presets;
        // Index of the expected preset. Widths of 700 and 740 both miss the area by 20 * 480 =
        // 9600 pixels, and the earlier one wins. The wrapping width adds 2^27 * 480 = 15 * 2^32 to
        // the area, which 32 bits would drop, leaving an exact match; the wrapping rate adds 2^62,
        // which times four is 2^64 and is lost in 64 bits.
        std::uint32_t best;
    } cases[] = {
        {"the same rate", {{kNTSC / 2}, {kNTSC, square, 64, 48}, {kFilm}}, 1},
        {"double before fourfold", {{kNTSC / 4}, {kNTSC * 2, square}, {kNTSC * 4}}, 1},
        {"a quarter before a near rate", {{kNTSC + 1}, {kNTSC * 4, square}, {kNTSC - 1}}, 1},
        {"double and half are equals", {{kNTSC * 2}, {kNTSC / 2}}, 0},
        {"the nearest unrelated rate", {{kFilm}, {kPAL, square}, {kNTSC * 3}}, 1},
        {"aspect between unrelated rates", {{kPAL, square}, {kPAL}}, 1},
        {"aspect before area", {{kNTSC, square}, {.width = 64}}, 1},
        {"the nearest area", {{.width = 64}, {.width = 700}, {.width = 740}, {.width = 1920}}, 1},
        {"values of other types are missing", {{29.97}, {.aspect = 2}, {.width = 720.0}, {}}, 3},
        {"a zero term is square",
         {{.aspect = IntPoint{2, 1}}, {.aspect = IntPoint{1, 0}}, {kNTSC, square}},
         1},
        {"an area that would wrap to a match", {{.width = 64}, {.width = 720 + (1 << 27)}}, 0},
        {"a rate that would wrap to fourfold", {{kPAL}, {kNTSC / 4 + (1LL << 62)}}, 0},
        {"no presets", {}, 0},
    };
    for (const auto& each : cases)
        EXPECT_EQ(Recommend(each.presets, mF4V), each.best) << each.why;
}

TEST_F(RecommendedPreset, TheH264ModulesAspectIsACodeForTheShapeOfTheFrame)
{
    // Codes 2, 3 and 4 stand for frames of 4:3, 16:9 and 2.21:1. Code 3 at 1440 by 1080 gives 16 *
    // 1080 / (9 * 1440) = 4:3 as the pixel aspect. Codes 2 and 3 have fixed ratios at 720 by 480
    // and 720 by 576, such as 10:11, where the formula would give 8:9. Other codes, sizes that are
    // not positive and values of another type count as square.
    const struct
    {
        Video preset;
        PixelAspectRatio aspect;
    } cases[] = {
        {{kNTSC, 2, 720, 480}, {10, 11}},
        {{kNTSC, 2, 720, 576}, {768, 702}},
        {{kNTSC, 2, 1280, 720}, {3, 4}},
        {{kNTSC, 3, 720, 480}, {40, 33}},
        {{kNTSC, 3, 720, 576}, {1024, 702}},
        {{kNTSC, 3, 1440, 1080}, {4, 3}},
        {{kNTSC, 4, 720, 480}, {221, 150}},
        {{kNTSC, 4, kHuge, kHuge}, {221, 100}},
        {{kNTSC, 1}, {1, 1}},
        {{kNTSC, 5}, {1, 1}},
        {{kNTSC, 3, 0, 480}, {1, 1}},
        {{kNTSC, 3, -720, 480}, {1, 1}},
        {{kNTSC, 3, 720, false}, {1, 1}},
        {{kNTSC, IntPoint{2, 1}}, {1, 1}},
    };
    for (const auto& each : cases) {
        // Its rivals miss the aspect by a hair on either side, so it wins only with the right one.
        const auto rival = [&](std::int32_t inOff) {
            const auto term = [](std::uint32_t inTerm) { return static_cast<std::int32_t>(inTerm) * 1000; };
            return Video{kNTSC, 2, term(each.aspect.GetDenominator() * 4),
                         term(each.aspect.GetNumerator() * 3) + inOff};
        };
        // The preset under test comes last, so a mere tie with a rival would not let it win.
        EXPECT_EQ(Recommend({rival(-1), rival(1), each.preset}, mH264, MakeSequence(each.aspect)), 2u)
            << "case " << &each - cases;
    }
}

TEST_F(RecommendedPreset, TheRatesOfAStillExporterDoNotCount)
{
    const ModuleRef tiff = FindModule(RQ::kExporterClassHost, RQ::kFileTypeTIFF);

    // If rates counted, the first preset would win with its NTSC rate; here the full-sized PAL one
    // does.
    EXPECT_EQ(Recommend({{.width = 64}, {kPAL}}, tiff), 1u);
}

TEST_F(RecommendedPreset, APresetWithoutParametersRaisesUnlessAnExactMatchOrNoSequenceComesFirst)
{
    const auto exact = MakePreset("", mF4V);
    // Leaves out the aspect, which then counts as square: no exact match for the default 10:11
    // sequence, but one for a square sequence.
    exact->SetExportParamContainer(
        MakeParams({{RQ::kParamVideoFPS, kNTSC}, {RQ::kParamVideoWidth, 720}, {RQ::kParamVideoHeight, 480}}));
    const PresetList presets{exact, MakePreset("", mF4V)};

    // The search goes on to the second preset, whose missing container raises. In the next two
    // calls it ends before reaching that preset.
    EXPECT_THROW(GetRecommendedPreset(MakeSequence(), presets, mF4V), ZUL::NullInterfaceException);
    EXPECT_EQ(GetRecommendedPreset(MakeSequence({1, 1}), presets, mF4V), 0u);
    EXPECT_EQ(GetRecommendedPreset(nullptr, presets, mF4V), 0u);
}

} // namespace
} // namespace Ortiva
