#include "export/DefaultParams.h"

#include "params/ParamValues.h"

#include <host/foundation/Localizer.h>
#include <host/foundation/Strings.h>
#include <host/media/AspectCode.h>
#include <host/media/ParamIDs.h>
#include <host/media/PluginSupport.h>

#include <algorithm>
#include <cmath>

namespace RQ {
namespace {

using namespace tzamediatypes;
using SV::AddParam;
using SV::AudioChannelType;
using SV::ParamContainerRef;
using tzacore::utility::NumberToString;
using ParamRef = ZUL::InterfaceRef<SV::IMutableExporterParam>;

template <class Number>
struct Limits
{
    Number minimum;
    Number maximum;
};

constexpr Limits<std::int32_t> kFrameSideLimits{1, Codec::FrameFormat::kLongestSide};
constexpr Limits<std::int64_t> kTicksPerFrameLimits{kTicksPerSecond / 1000, kTicksPerSecond * 3600};
constexpr Limits<std::int32_t> kQualityLimits{1, Codec::ExportSettings::kWorstRateFactor};
constexpr Limits<std::int32_t> kSampleRateLimits{1000, 768000};
constexpr Limits<std::int32_t> kBitrateLimits{16, 640};
constexpr std::int32_t kDefaultQuality = Codec::ExportSettings::kDefaultRateFactor;
constexpr std::int32_t kDefaultBitrate = 128;

constexpr FrameRate kCommonFrameRates[] = {
    kFrameRate_23976,   kFrameRate_Film24,      kFrameRate_VideoPAL,     kFrameRate_VideoNTSC,
    kFrameRate_Video30, kFrameRate_VideoPAL_HD, kFrameRate_VideoNTSC_HD, kFrameRate_Video60};

constexpr std::int32_t kCommonSampleRates[] = {22050, 32000, 44100, 48000, 96000};

template <class Enum>
struct Choice
{
    Enum value;
    std::string_view nameKey;
};

constexpr Choice<AspectCode> kAspectChoices[] = {
    {AspectCode::kMatchSource, "$$$/Dellquist/Aspect/MatchSource=Match Source"},
    {AspectCode::kSquarePixels, "$$$/Dellquist/Aspect/Square=Square Pixels"},
    {AspectCode::k4x3, "$$$/Dellquist/Aspect/Standard=Standard 4:3"},
    {AspectCode::k16x9, "$$$/Dellquist/Aspect/Widescreen=Widescreen 16:9"},
    {AspectCode::k221x100, "$$$/Dellquist/Aspect/Cinema=Cinema 2.21:1"},
};

constexpr Choice<FieldType> kFieldChoices[] = {
    {FieldType::kProgressive, "$$$/Dellquist/Fields/Progressive=Progressive"},
    {FieldType::kUpperFirst, "$$$/Dellquist/Fields/Upper=Upper First"},
    {FieldType::kLowerFirst, "$$$/Dellquist/Fields/Lower=Lower First"},
};

constexpr Choice<AudioChannelType> kChannelChoices[] = {
    {AudioChannelType::kMono, "$$$/Dellquist/Channels/Mono=Mono"},
    {AudioChannelType::kStereo, "$$$/Dellquist/Channels/Stereo=Stereo"},
    {AudioChannelType::k51, "$$$/Dellquist/Channels/Surround=5.1"},
};

template <class Number>
ParamRef AddNumber(const ParamContainerRef& inGroup, std::u16string_view inID, std::string_view inNameKey,
                   Number inValue, Limits<Number> inLimits)
{
    ParamRef param =
        AddParam(inGroup, inID, inNameKey, std::clamp(inValue, inLimits.minimum, inLimits.maximum));
    param->SetValueRange(inLimits.minimum, inLimits.maximum);
    return param;
}

template <class Enum, std::size_t kCount>
void AddPopup(const ParamContainerRef& inGroup, std::u16string_view inID, std::string_view inNameKey,
              std::int32_t inValue, const Choice<Enum> (&inChoices)[kCount])
{
    const ParamRef param = AddParam(inGroup, inID, inNameKey, inValue);
    for (const auto& choice : inChoices) {
        param->AddPopupItem(static_cast<std::int32_t>(choice.value),
                            tzacore::config::Localizer::Get().GetString(choice.nameKey));
    }
}

void AddFrameRate(const ParamContainerRef& inGroup, FrameRate inSourceRate)
{
    const FrameRate rate = inSourceRate.IsZero() ? kFrameRate_VideoNTSC : inSourceRate;
    const ParamRef param = AddNumber(inGroup, kParamVideoFPS, "$$$/Dellquist/FrameRate=Frame Rate",
                                     rate.GetTicksPerFrame(), kTicksPerFrameLimits);
    for (const FrameRate common : kCommonFrameRates)
        param->AddPopupItem(common.GetTicksPerFrame(), NumberToString(common.GetValue(), 0, 3));
}

void AddAspect(const ParamContainerRef& inGroup, const ModuleInfo& inModule, PixelAspectRatio inSourceAspect)
{
    constexpr std::string_view kNameKey = "$$$/Dellquist/Aspect=Aspect";
    if (inModule.hasAspectCode) {
        AddPopup(inGroup, kParamVideoAspect, kNameKey, static_cast<std::int32_t>(AspectCode::kMatchSource),
                 kAspectChoices);
        return;
    }
    const SV::IntPoint terms{static_cast<std::int32_t>(inSourceAspect.GetNumerator()),
                             static_cast<std::int32_t>(inSourceAspect.GetDenominator())};
    constexpr SV::IntPoint kSquare{1, 1};
    AddParam(inGroup, kParamVideoAspect, kNameKey, terms.x > 0 && terms.y > 0 ? terms : kSquare)
        ->SetValueRange(kSquare, SV::IntPoint{INT32_MAX, INT32_MAX});
}

void AddVideoParams(const ParamContainerRef& inGroup, const ModuleInfo& inModule,
                    const CV::VideoFormat& inSource)
{
    AddNumber(inGroup, kParamVideoWidth, "$$$/Dellquist/Width=Width", inSource.frameRect.Width(),
              kFrameSideLimits);
    AddNumber(inGroup, kParamVideoHeight, "$$$/Dellquist/Height=Height", inSource.frameRect.Height(),
              kFrameSideLimits);
    AddFrameRate(inGroup, inSource.frameRate);
    AddAspect(inGroup, inModule, inSource.pixelAspectRatio);
    AddPopup(inGroup, kParamVideoFieldType, "$$$/Dellquist/FieldOrder=Field Order",
             CVToSDKFieldType(inSource.fieldType), kFieldChoices);

    if (inModule.kind == OutputKind::kStills)
        AddParam(inGroup, kParamStillSequence, "$$$/Dellquist/StillSequence=Export As Sequence", false);
    else
        AddNumber(inGroup, kParamVideoQuality, "$$$/Dellquist/Quality=Quality", kDefaultQuality,
                  kQualityLimits);
}

void AddSampleRate(const ParamContainerRef& inGroup, FrameRate inSourceRate)
{
    const double rate = (inSourceRate.IsZero() ? kFrameRate_Audio48000 : inSourceRate).GetValue();
    const auto hertz = static_cast<std::int32_t>(std::min<double>(std::round(rate), INT32_MAX));
    const ParamRef param = AddNumber(inGroup, kParamAudioSampleRate, "$$$/Dellquist/SampleRate=Sample Rate",
                                     hertz, kSampleRateLimits);
    for (const std::int32_t common : kCommonSampleRates)
        param->AddPopupItem(common, NumberToString(common));
}

void AddAudioParams(const ParamContainerRef& inGroup, const ModuleInfo& inModule,
                    const CV::AudioFormat& inSource)
{
    AddSampleRate(inGroup, inSource.sampleRate);
    const AudioChannelType channels =
        std::clamp(inSource.channelType, AudioChannelType::kMono, AudioChannelType::k51);
    AddPopup(inGroup, kParamAudioChannelType, "$$$/Dellquist/Channels=Channels",
             static_cast<std::int32_t>(channels), kChannelChoices);
    if (inModule.kind == OutputKind::kMovie)
        AddNumber(inGroup, kParamAudioBitrate, "$$$/Dellquist/Bitrate=Bitrate", kDefaultBitrate,
                  kBitrateLimits);
}

} // namespace

ParamContainerRef MakeDefaultParams(const ModuleInfo& inModule, const SourceTraits& inSource)
{
    ParamContainerRef params = SV::MakeParamContainer();
    const ParamContainerRef tab =
        AddParam(params, kExporterMultiGroup, "$$$/Dellquist/Format=Format")->GetChildContainer();
    if (inModule.HasVideo()) {
        const ParamRef group = AddParam(tab, kVideoGroup, "$$$/Dellquist/Video=Video");
        AddVideoParams(group->GetChildContainer(), inModule, inSource.video);
    }
    if (inModule.HasAudio()) {
        const ParamRef group = AddParam(tab, kAudioGroup, "$$$/Dellquist/Audio=Audio");
        AddAudioParams(group->GetChildContainer(), inModule, inSource.audio);
    }
    return params;
}

} // namespace RQ
