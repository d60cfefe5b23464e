#include <ortiva/RecommendedPreset.h>

#include <host/media/AspectCode.h>
#include <host/media/ExporterParams.h>
#include <host/media/ParamIDs.h>

#include <algorithm>
#include <cmath>

namespace Ortiva {
namespace {

using Params = SV::IExporterParamContainer;
using SV::GetParamValue;

constexpr std::uint32_t kFileTypesWithAspectCode[] = {RQ::kFileTypeH264, ZUL::FourCC("mpg2"),
                                                      ZUL::FourCC("mpg4")};

/// In doubles, which hold every real value exactly and in which no absurd one overflows.
struct VideoSettings
{
    double ticksPerFrame;
    double pixelAspect;
    double frameArea;
};

enum class RateRelation
{
    kEqual,
    kDoubleOrHalf,
    kFourfoldOrQuarter,
    kUnrelated,
};

/// How far a preset is from the sequence, the weightiest field first. All zero for an exact match.
struct Distance
{
    RateRelation rateRelation{};
    double ticksPerFrame = 0; ///< only between unrelated rates
    double pixelAspect = 0;
    double frameArea = 0;

    auto operator<=>(const Distance&) const = default;
};

/// Zero for a frame of which either measure is missing.
ZUL::ParamPoint<std::int32_t> GetPresetFrameSize(const Params& inParams)
{
    const auto width = GetParamValue<std::int32_t>(inParams, RQ::kParamVideoWidth);
    const auto height = GetParamValue<std::int32_t>(inParams, RQ::kParamVideoHeight);
    return width && height ? SV::IntPoint{*width, *height} : SV::IntPoint();
}

double GetPresetFrameArea(const Params& inParams)
{
    const auto [width, height] = GetPresetFrameSize(inParams);
    return static_cast<double>(width) * height;
}

std::int64_t GetPresetTicksPerFrame(const Params& inParams, const RQ::IExporterModule& inModule)
{
    if (inModule.IsStillExporter())
        return 0;
    return GetParamValue<std::int64_t>(inParams, RQ::kParamVideoFPS)
        .value_or(tzamediatypes::kFrameRate_Zero.GetTicksPerFrame());
}

/// A negative measure counts as zero, and a ratio with a zero term is square.
std::uint32_t ToTerm(std::int32_t inMeasure)
{
    return static_cast<std::uint32_t>(std::max(inMeasure, 0));
}

PixelAspectRatio PixelAspectFromAspectCode(const Params& inParams, RQ::AspectCode inCode)
{
    const auto [width, height] = GetPresetFrameSize(inParams);
    return RQ::GetPixelAspectForCode(inCode, ToTerm(width), ToTerm(height))
        .value_or(tzamediatypes::kPixelAspectRatio_Square);
}

bool StoresAspectCode(const RQ::IExporterModule& inModule)
{
    return inModule.GetClassID() == RQ::kExporterClassKOV &&
           std::ranges::count(kFileTypesWithAspectCode, inModule.GetFileType()) > 0;
}

PixelAspectRatio GetPresetPixelAspectRatio(const Params& inParams, const RQ::IExporterModule& inModule)
{
    if (StoresAspectCode(inModule)) {
        if (const auto code = GetParamValue<std::int32_t>(inParams, RQ::kParamVideoAspect))
            return PixelAspectFromAspectCode(inParams, RQ::AspectCode{*code});
    } else if (const auto pixel = GetParamValue<SV::IntPoint>(inParams, RQ::kParamVideoAspect)) {
        return {ToTerm(pixel->x), ToTerm(pixel->y)};
    }
    return tzamediatypes::kPixelAspectRatio_Square;
}

VideoSettings SettingsOf(const IPreset& inPreset, const RQ::IExporterModule& inModule)
{
    const SV::ParamContainerRef params = inPreset.GetExportParamContainer();
    return {.ticksPerFrame = static_cast<double>(GetPresetTicksPerFrame(*params, inModule)),
            .pixelAspect = GetPresetPixelAspectRatio(*params, inModule).ToDouble(),
            .frameArea = GetPresetFrameArea(*params)};
}

VideoSettings SettingsOf(const CV::ISequence& inSequence)
{
    const ParamRect frame = inSequence.GetVideoFrameRect();
    return {.ticksPerFrame = static_cast<double>(inSequence.GetVideoFrameRate().GetTicksPerFrame()),
            .pixelAspect = inSequence.GetPixelAspectRatio().ToDouble(),
            .frameArea = static_cast<double>(frame.Width()) * frame.Height()};
}

RateRelation RelateRates(double inFirst, double inSecond)
{
    const auto differBy = [&](double inFactor) {
        return inFirst * inFactor == inSecond || inFirst == inSecond * inFactor;
    };
    if (inFirst == inSecond)
        return RateRelation::kEqual;
    if (differBy(2))
        return RateRelation::kDoubleOrHalf;
    return differBy(4) ? RateRelation::kFourfoldOrQuarter : RateRelation::kUnrelated;
}

Distance Between(const VideoSettings& inFirst, const VideoSettings& inSecond)
{
    const RateRelation relation = RelateRates(inFirst.ticksPerFrame, inSecond.ticksPerFrame);
    const double ticks = std::abs(inFirst.ticksPerFrame - inSecond.ticksPerFrame);
    return {.rateRelation = relation,
            .ticksPerFrame = relation == RateRelation::kUnrelated ? ticks : 0,
            .pixelAspect = std::abs(inFirst.pixelAspect - inSecond.pixelAspect),
            .frameArea = std::abs(inFirst.frameArea - inSecond.frameArea)};
}

} // namespace

std::uint32_t GetRecommendedPreset(const InterfaceRef<CV::ISequence>& inSequence, const PresetList& inPresets,
                                   const InterfaceRef<RQ::IExporterModule>& inModule)
{
    if (!inSequence || inPresets.empty())
        return 0;
    const VideoSettings wanted = SettingsOf(*inSequence);
    const auto distanceOf = [&](std::uint32_t inIndex) {
        return Between(wanted, SettingsOf(*inPresets[inIndex], *inModule));
    };

    constexpr Distance kExactMatch;
    std::uint32_t best = 0;
    Distance shortest = distanceOf(best);
    for (std::uint32_t index = 1; index < inPresets.size() && shortest != kExactMatch; ++index) {
        if (const Distance distance = distanceOf(index); distance < shortest) {
            best = index;
            shortest = distance;
        }
    }
    return best;
}

} // namespace Ortiva
