#include <ortiva/Descriptions.h>

#include "MediaAccess.h"
#include "Text.h"

#include <host/foundation/Timecode.h>

#include <algorithm>

namespace Ortiva {
namespace {

constexpr char16_t kSeparator[] = u", ";

bool SequenceHas(const InterfaceRef<CV::ISequence>& inSequence, CV::MediaType inType)
{
    if (!inSequence)
        return false;
    const auto videoTracks = inSequence->GetTrackGroup(CV::kMediaType_Video)->GetTracks();
    const auto audioTracks = inSequence->GetTrackGroup(CV::kMediaType_Audio)->GetTracks();
    if (videoTracks.empty() && audioTracks.empty())
        return true;

    // Every track ends in an empty item, so one item alone is no clip.
    return std::ranges::any_of(inType == CV::kMediaType_Video ? videoTracks : audioTracks,
                               [](const auto& inTrack) { return inTrack->GetTrackItems().size() > 1; });
}

std::u16string FieldTypeText(FieldType inType)
{
    switch (inType) {
    case FieldType::kProgressive:
        return Localize("$$$/Batch/FileMediaCreator/FieldTypeProgressive=Progressive");
    case FieldType::kUpperFirst:
        return Localize("$$$/Batch/FileMediaCreator/FieldTypeUpper=Upper");
    case FieldType::kLowerFirst:
        return Localize("$$$/Batch/FileMediaCreator/FieldTypeLower=Lower");
    default:
        return Localize("$$$/Batch/FileMediaCreator/FieldTypeUnknown=Unknown");
    }
}

std::u16string ChannelTypeText(AudioChannelType inType)
{
    switch (inType) {
    case AudioChannelType::kMono:
        return Localize("$$$/Batch/FileMediaCreator/ChannelTypeMono=Mono");
    case AudioChannelType::kStereo:
        return Localize("$$$/Batch/FileMediaCreator/ChannelTypeStereo=Stereo");
    case AudioChannelType::k51:
        return Localize("$$$/Batch/FileMediaCreator/ChannelType5Dot1=5.1");
    case AudioChannelType::k16Channel:
        return Localize("$$$/Batch/FileMediaCreator/ChannelType16Channel=16 Channel");
    default:
        return {};
    }
}

std::u16string DescribeVideo(const CV::ISequence& inSequence, bool inCompact)
{
    const ParamRect frame = inSequence.GetVideoFrameRect();
    std::u16string line = Localize("$$$/Batch/FileMediaCreator/FrameSize=@0x@1",
                                   {NumberToString(frame.Width()), NumberToString(frame.Height())});
    line += u" (" + inSequence.GetPixelAspectRatio().GetDisplayString() + u")";
    if (!inCompact) {
        const double rate = inSequence.GetVideoFrameRate().GetValue();
        line += kSeparator + NumberToString(rate, /*inMinDecimals=*/1, /*inMaxDecimals=*/3) + u" " +
                Localize("$$$/Batch/FileMediaCreator/fps=fps");
    }
    return line + kSeparator + FieldTypeText(inSequence.GetFieldType());
}

std::u16string DescribeAudio(const InterfaceRef<CV::ISequence>& inSequence)
{
    const auto ofMedia =
        ZUL::Require<CV::IPropertyMap>(inSequence)->GetValue<std::uint32_t>(kOriginalChannelTypeKey);
    const auto channels =
        ofMedia ? static_cast<AudioChannelType>(*ofMedia) : inSequence->GetAudioChannelType();
    const double rate = inSequence->GetAudioFrameRate().GetValue();
    return NumberToString(rate, /*inMinDecimals=*/0, /*inMaxDecimals=*/0) +
           Localize("$$$/Batch/FileMediaCreator/SampleRateSuffixHz= Hz") + kSeparator +
           ChannelTypeText(channels);
}

std::u16string DescribeDuration(const CV::ISequence& inSequence, TimeDisplay inDisplay, bool inHasVideo)
{
    FrameRate rate = inSequence.GetAudioFrameRate();
    if (inHasVideo)
        rate = inDisplay == TimeDisplay::kMilliseconds ? ZUL::kFrameRate_Video1000
                                                       : inSequence.GetVideoFrameRate();
    return ZUL::Timecode(inSequence.GetEndTime(), rate, inDisplay).GetString();
}

} // namespace

bool SequenceHasVideo(const InterfaceRef<CV::ISequence>& inSequence)
{
    return SequenceHas(inSequence, CV::kMediaType_Video);
}

bool SequenceHasAudio(const InterfaceRef<CV::ISequence>& inSequence)
{
    return SequenceHas(inSequence, CV::kMediaType_Audio);
}

void GetSequenceSummary(const InterfaceRef<CV::ISequence>& inSequence, TimeDisplay inDisplay,
                        std::u16string& outVideoLine, std::u16string& outAudioLine, bool inCompact)
{
    const bool hasVideo = SequenceHasVideo(inSequence);
    const bool hasAudio = SequenceHasAudio(inSequence);
    outVideoLine =
        hasVideo ? DescribeVideo(*inSequence, inCompact) : Localize("$$$/KOV/Ortiva/NoVideo=No Video");
    outAudioLine = hasAudio ? DescribeAudio(inSequence) : Localize("$$$/KOV/Ortiva/NoAudio=No Audio");

    if (!inCompact && (hasVideo || hasAudio))
        (hasVideo ? outVideoLine : outAudioLine) +=
            kSeparator + DescribeDuration(*inSequence, inDisplay, hasVideo);
}

} // namespace Ortiva
