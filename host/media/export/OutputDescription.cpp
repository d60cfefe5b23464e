/*
 * Turns finished codec settings into what callers and users see: DescribeOutputFormat fills the
 * fields of an OutputSettings, and SummarizeOutputFormat builds localized lines of text. Both take
 * the presence of inFormat.video and inFormat.audio as the sign that a stream is exported, and the
 * output kind tells compressed movie sound from PCM. Both get the audio bitrate from the same
 * helper, so the number shown and the number reported agree.
 */
#include "export/OutputFormat.h"

#include <host/foundation/Localizer.h>
#include <host/foundation/Strings.h>

namespace RQ {
namespace {

using tzacore::utility::NumberToString;

int CountChannels(SV::AudioChannelType inType)
{
    // Any type other than mono and stereo counts as six channels.
    return inType == SV::AudioChannelType::kMono ? 1 : inType == SV::AudioChannelType::kStereo ? 2 : 6;
}

std::uint32_t AudioKilobitsPerSecond(OutputKind inKind, const Codec::ExportSettings& inFormat)
{
    // A movie has its bitrate in the settings: 192000 gives 192. For the other kinds it follows
    // from the PCM format, so inFormat.audio must be present: 48000 Hz x 2 channels x 16 bits /
    // 1000 is 1536. The division drops fractions, so 44100 Hz mono gives 705, not 705.6.
    if (inKind == OutputKind::kMovie)
        return inFormat.audioBitsPerSecond / kBitsPerKilobit;
    constexpr int kBitsPerSample = 16;
    return inFormat.audio->sampleRate * CountChannels(inFormat.audio->channelType) * kBitsPerSample /
           kBitsPerKilobit;
}

std::u16string Localize(std::string_view inKey, std::initializer_list<std::u16string_view> inArguments)
{
    return tzacore::config::Localizer::Get().GetString(inKey, inArguments);
}

std::u16string SummarizeVideo(const Codec::ExportSettings& inFormat)
{
    const Codec::FrameFormat& frame = inFormat.video->frame;
    // The container, not the output kind, picks the text, because single stills and sequences
    // share one kind. All four arguments are passed each time; the text for a single still simply
    // has no @3 for the frame rate.
    std::string_view key = "$$$/Dellquist/Summary/Movie=H.264, @0x@1 (@2), @3 fps";
    if (inFormat.container == Codec::Container::kTIFF)
        key = "$$$/Dellquist/Summary/Still=TIFF, @0x@1 (@2)";
    else if (inFormat.container == Codec::Container::kTIFFSequence)
        key = "$$$/Dellquist/Summary/Stills=TIFF sequence, @0x@1 (@2), @3 fps";
    return Localize(key, {NumberToString(frame.width), NumberToString(frame.height),
                          frame.pixelAspect.GetDisplayString(),
                          NumberToString(inFormat.video->frameRate.GetValue(), 0, 3)});
}

std::u16string SummarizeAudio(OutputKind inKind, const Codec::AudioFormat& inAudio)
{
    return Localize("$$$/Dellquist/Summary/Audio=@0, @1 Hz, @2 ch",
                    {inKind == OutputKind::kMovie ? u"AAC" : u"16-bit PCM",
                     NumberToString(inAudio.sampleRate), NumberToString(CountChannels(inAudio.channelType))});
}

std::u16string SummarizeBitrate(OutputKind inKind, const Codec::ExportSettings& inFormat)
{
    std::u16string text;
    // Stills have video but no rate factor, so only movies get the quality part.
    if (inFormat.video && inKind == OutputKind::kMovie)
        text =
            Localize("$$$/Dellquist/Summary/Quality=Video quality @0", {NumberToString(inFormat.rateFactor)});
    if (inFormat.audio) {
        // The comma is added only after a video part: "Video quality 20, Audio 192 kbit/s" for
        // both streams, but "Audio 1536 kbit/s" for sound alone.
        text += text.empty() ? u"" : u", ";
        text += Localize("$$$/Dellquist/Summary/AudioBitrate=Audio @0 kbit/s",
                         {NumberToString(AudioKilobitsPerSecond(inKind, inFormat))});
    }
    return text;
}

} // namespace

void DescribeOutputFormat(OutputKind inKind, const Codec::ExportSettings& inFormat,
                          OutputSettings& ioSettings)
{
    // Zeros mark a stream that is not there. The other fields, such as frameRate and channelType,
    // are not reset and keep the caller's values when their stream is missing.
    ioSettings.width = ioSettings.height = 0;
    ioSettings.sampleRate = 0;
    if (const auto& video = inFormat.video) {
        ioSettings.width = video->frame.width;
        ioSettings.height = video->frame.height;
        ioSettings.frameRate = video->frameRate;
        ioSettings.pixelAspectRatio = video->frame.pixelAspect;
        ioSettings.fieldType = video->frame.fieldType;
    }
    if (const auto& audio = inFormat.audio) {
        ioSettings.sampleRate = audio->sampleRate;
        ioSettings.channelType = audio->channelType;
        // This follows the same split as AudioKilobitsPerSecond: compressed for movies, 16-bit
        // samples otherwise.
        ioSettings.sampleType =
            inKind == OutputKind::kMovie ? SV::AudioSampleType::kCompressed : SV::AudioSampleType::k16BitInt;
        ioSettings.audioBitrate = AudioKilobitsPerSecond(inKind, inFormat);
    }
}

ExportSummary SummarizeOutputFormat(OutputKind inKind, const Codec::ExportSettings& inFormat)
{
    // The presence tests have to come first, because SummarizeVideo and the call with
    // *inFormat.audio dereference the optionals. A missing stream gives an empty string.
    return {.video = inFormat.video ? SummarizeVideo(inFormat) : u"",
            .audio = inFormat.audio ? SummarizeAudio(inKind, *inFormat.audio) : u"",
            .bitrate = SummarizeBitrate(inKind, inFormat)};
}

} // namespace RQ
