/*
 * Rewrites the properties of a packet that describe the encoded output: picture, sound, start
 * timecode, format name and broadcast-wave reference. The video and the audio group are each
 * written from the given values or, where they do not apply, deleted. The timecode and format come
 * last and are written in either case, in a time display chosen from the output's rates. The
 * packet function wraps the tree function between a parse and a serialization.
 */
#include "TechnicalProperties.h"

#include "StartTimecode.h"
#include "Text.h"

#include <algorithm>
#include <cmath>

namespace Ortiva {
namespace {

using namespace tzamediatypes;

// Whatever WriteVideo sets must be listed here, and what WriteAudio sets in the list below, or an
// output without that stream keeps the source's value.
constexpr XMPName kVideoProperties[] = {xmpDM::kVideoFrameSize, xmpDM::kVideoFrameRate,
                                        xmpDM::kVideoFieldOrder, xmpDM::kVideoPixelAspectRatio};
constexpr XMPName kAudioProperties[] = {xmpDM::kAudioSampleRate, xmpDM::kAudioSampleType,
                                        xmpDM::kAudioChannelType};

// The rates for which ChooseTimeDisplay looks up a display. Audio rates stand here as one frame
// per sample, so that an output with sound alone goes through the same lookup.
constexpr FrameRate kStandardRates[] = {
    kFrameRate_VideoNTSC,  kFrameRate_VideoPAL,   kFrameRate_VideoNTSC_HD, kFrameRate_VideoPAL_HD,
    kFrameRate_Video30,    kFrameRate_Video60,    kFrameRate_Film24,       kFrameRate_23976,
    kFrameRate_Audio22050, kFrameRate_Audio32000, kFrameRate_Audio44100,   kFrameRate_Audio48000,
    kFrameRate_Audio88200, kFrameRate_Audio96000, kFrameRate_Audio192000,
};

// Keys, not names: IsWaveFormat compares what Localize makes of them, since the format name it is
// given is the displayed one.
constexpr std::string_view kWaveFormatNames[] = {
    "$$$/Quarzel/Exporters/ExporterWave/Name=Windows Waveform",
    "$$$/Quarzel/Exporters/ExporterCoreAudio/Name=Waveform audio file",
};

constexpr std::string_view kOriginator = "Vantrel Systems Inc";
constexpr TimeDisplay kFallbackDisplay = TimeDisplay::k2997Drop;

void DeleteAll(TXMPMeta& ioMeta, std::span<const XMPName> inProperties)
{
    for (const XMPName& property : inProperties)
        ioMeta.DeleteProperty(property);
}

void WriteVideo(TXMPMeta& ioMeta, const InternalXMPProperties& inProperties)
{
    ioMeta.SetStructField(xmpDM::kVideoFrameSize, stDim::kW, std::to_string(inProperties.width));
    ioMeta.SetStructField(xmpDM::kVideoFrameSize, stDim::kH, std::to_string(inProperties.height));
    ioMeta.SetStructField(xmpDM::kVideoFrameSize, stDim::kUnit, "pixel");
    ioMeta.SetProperty_Float(xmpDM::kVideoFrameRate, inProperties.videoFrameRate.GetValue());
    ioMeta.SetProperty(xmpDM::kVideoFieldOrder, UTF16to8(ConvertFieldOrderToString(inProperties.fieldOrder)));
    // The ratio is written as a fraction, so 10 to 11 becomes "10/11". One with a zero denominator
    // is not written.
    if (const PixelAspectRatio aspect = inProperties.pixelAspectRatio; aspect.GetDenominator() != 0) {
        ioMeta.SetProperty(xmpDM::kVideoPixelAspectRatio, std::to_string(aspect.GetNumerator()) + '/' +
                                                              std::to_string(aspect.GetDenominator()));
    }
}

void WriteAudio(TXMPMeta& ioMeta, const InternalXMPProperties& inProperties)
{
    // Converting a double that does not fit the integer is undefined behaviour, so such a rate is
    // written as 0. NaN fails the comparison and ends as 0 too. A fraction is cut off: 44100.7
    // becomes 44100.
    const double rate = std::abs(inProperties.sampleRate) <= INT32_MAX ? inProperties.sampleRate : 0.0;
    ioMeta.SetProperty(xmpDM::kAudioSampleRate, std::to_string(static_cast<std::int32_t>(rate)));
    ioMeta.SetProperty(xmpDM::kAudioSampleType, UTF16to8(ConvertSampleSizeToString(inProperties.sampleType)));
    ioMeta.SetProperty(xmpDM::kAudioChannelType, UTF16to8(ConvertChannelToString(inProperties.channelType)));
}

TimeDisplay ChooseTimeDisplay(const InternalXMPProperties& inProperties)
{
    const FrameRate rate =
        inProperties.hasVideo ? inProperties.videoFrameRate : FrameRate(inProperties.sampleRate);
    // Video at 12 frames per second, which is not in the list, is counted in plain frames. Sound
    // alone at an unlisted rate has no frames to count and gets the fallback.
    if (std::ranges::count(kStandardRates, rate) == 0)
        return inProperties.hasVideo ? TimeDisplay::kFrames : kFallbackDisplay;

    // Sound alone asks for drop-frame whatever inProperties.dropFrame says.
    const bool dropFrame = inProperties.dropFrame || !inProperties.hasVideo;
    const TimeDisplay display = GetTimeDisplayForFrameRate(rate, dropFrame, kFallbackDisplay);
    // An audio rate can lead to a display in samples or milliseconds, which XMP has no format for.
    // The choice is then made again from the video rate, even where hasVideo is false.
    if (IsAudioDisplay(display))
        return GetTimeDisplayForFrameRate(inProperties.videoFrameRate, inProperties.dropFrame,
                                          kFallbackDisplay);
    return display;
}

/// The first sample that does not lie before the start.
void WriteTimeReference(TXMPMeta& ioMeta, TickTime inStart, FrameRate inSampleRate)
{
    // Without a sample rate there is nothing to count in, and the remainder below would divide by
    // the ticks of a zero rate. An inherited reference is removed, as it would give the source's
    // start.
    if (inSampleRate.IsZero())
        return ioMeta.DeleteProperty(bext::kTimeReference);
    // A start one and a half samples in lies between samples and becomes 2, while one exactly at
    // sample 2 stays 2.
    const bool isBetweenSamples =
        inStart.IsValid() && inStart.GetTicks() % inSampleRate.GetTicksPerFrame() != 0;
    ioMeta.SetProperty(bext::kTimeReference,
                       std::to_string(inStart.ToFrame64(inSampleRate) + (isBetweenSamples ? 1 : 0)));
}

void WriteBroadcastWaveOrigin(TXMPMeta& ioMeta)
{
    ioMeta.SetProperty(bext::kOriginator, kOriginator);
    // The clock is read once for both properties, so that the date and the time cannot fall on
    // different sides of midnight.
    const VantrelXMP::XMP_DateTime now = TXMPUtils::CurrentDateTime();
    ioMeta.SetProperty(bext::kOriginationDate, now.DateToString());
    ioMeta.SetProperty(bext::kOriginationTime, now.TimeOfDayToString());
}

bool IsWaveFormat(std::u16string_view inFormatName)
{
    return std::ranges::any_of(kWaveFormatNames,
                               [&](std::string_view inKey) { return Localize(inKey) == inFormatName; });
}

void WriteTimecodeAndFormat(TXMPMeta& ioMeta, TimeDisplay inDisplay,
                            const InternalXMPProperties& inProperties)
{
    // The rate matters only to a display that has none of its own. Plain frames must use the
    // output's rate, because RateOfTimecode reads them back with the packet's video frame rate.
    WriteStartTimecode(ioMeta, inProperties.startTime, inDisplay,
                       inDisplay == TimeDisplay::kFrames ? inProperties.videoFrameRate
                                                         : kFrameRate_VideoNTSC);
    ioMeta.SetProperty(dc::kFormat, UTF16to8(inProperties.formatName));

    // Readers prefer a time reference to the timecode, so one that came from a wave source must follow too.
    const bool isWave = IsWaveFormat(inProperties.formatName);
    if (isWave || ioMeta.DoesPropertyExist(bext::kTimeReference))
        WriteTimeReference(ioMeta, inProperties.startTime, FrameRate(inProperties.sampleRate));
    // A format that merely inherited a time reference gets the new reference, but its originator
    // and origination date stay as they were.
    if (isWave)
        WriteBroadcastWaveOrigin(ioMeta);
}

} // namespace

void PropagateInternalProperties(TXMPMeta& ioMeta, bool inWriteTechnical,
                                 const InternalXMPProperties& inProperties)
{
    if (inWriteTechnical && inProperties.hasVideo)
        Attempt([&] { WriteVideo(ioMeta, inProperties); });
    else
        DeleteAll(ioMeta, kVideoProperties);

    if (inWriteTechnical && inProperties.hasAudio)
        Attempt([&] { WriteAudio(ioMeta, inProperties); });
    else
        DeleteAll(ioMeta, kAudioProperties);

    // Without technical properties the output's rates are not consulted, and the start is labelled
    // as 29.97 drop-frame.
    const TimeDisplay display = inWriteTechnical ? ChooseTimeDisplay(inProperties) : kFallbackDisplay;
    Attempt([&] { WriteTimecodeAndFormat(ioMeta, display, inProperties); });
}

void PropagateInternalPropertiesToXMP(BinaryData& ioPacket, bool inWriteTechnical,
                                      const InternalXMPProperties& inProperties)
{
    TXMPMeta meta = ParsePacket(ioPacket);
    PropagateInternalProperties(meta, inWriteTechnical, inProperties);
    // Assigned last, so that a packet that fails to parse keeps its bytes.
    ioPacket = SerializePacket(meta);
}

} // namespace Ortiva
