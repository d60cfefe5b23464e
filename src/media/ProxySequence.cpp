/*
 * Presents a master clip as a sequence. The full path makes a clip from a media info, applies the
 * overrides if there are some, obtains a sequence and inserts the clip at its start. The overrides
 * have to come before the sequence, whose format is read from the clip's streams. The steps report
 * through results, and the first failure in making or inserting the clip ends the path.
 */
#include <ortiva/MediaHelpers.h>

#include "MediaAccess.h"

#include <host/foundation/Contract.h>

namespace Ortiva {

using tzacore::utility::InputContract;

namespace {

// For a clip that lacks the stream.
constexpr CV::VideoFormat kDefaultVideoFormat{
    .frameRate = tzamediatypes::kFrameRate_VideoNTSC,
    .frameRect = {.right = 720, .bottom = 480},
    .pixelAspectRatio = tzamediatypes::kPixelAspectRatio_DVNTSC,
    .fieldType = FieldType::kLowerFirst,
};
constexpr CV::AudioFormat kDefaultAudioFormat{tzamediatypes::kFrameRate_Audio48000,
                                              AudioChannelType::kStereo};

// A field type that the stream states wins over the caller's. The caller's choice fills in only
// for an unspecified one, with progressive as the last resort. A stream that reports an unknown
// type becomes progressive whatever the caller asked for.
FieldType ChooseFieldType(FieldType inOfStream, FieldType inOfCaller)
{
    if (inOfStream == FieldType::kUnspecified)
        return inOfCaller == FieldType::kUnspecified ? FieldType::kProgressive : inOfCaller;
    return inOfStream == FieldType::kUnknown ? FieldType::kProgressive : inOfStream;
}

CV::VideoFormat VideoFormatOf(const InterfaceRef<CV::IMasterClip>& inClip, FieldType inFieldType)
{
    if (!inClip->HasMediaType(CV::kMediaType_Video))
        return kDefaultVideoFormat;
    const auto stream = GetVideoStream(CV::MasterClipUtils::GetDeprecatedMedia(inClip));
    // A still has no rate of its own, and the sequence needs one, so this takes the playing rate
    // and not the stream's bare rate.
    return {GetPlayingRate(*stream), stream->GetFrameRect(), stream->GetPixelAspectRatio(),
            ChooseFieldType(stream->GetFieldType(), inFieldType)};
}

CV::AudioFormat AudioFormatOf(const InterfaceRef<CV::IMasterClip>& inClip)
{
    if (!inClip->HasMediaType(CV::kMediaType_Audio))
        return kDefaultAudioFormat;
    const auto stream = GetAudioStream(CV::MasterClipUtils::GetDeprecatedMedia(inClip));
    // The clip may report audio while the media read here has no such stream, hence the second
    // fallback.
    return stream ? CV::AudioFormat{stream->GetSampleRate(), stream->GetChannelType()} : kDefaultAudioFormat;
}

// Widens mono to stereo and reduces 16 channels to 5.1; other types pass unchanged. The caller
// records the media's own type, which could not be told from the result.
AudioChannelType SequenceChannelType(AudioChannelType inOfMedia)
{
    switch (inOfMedia) {
    case AudioChannelType::kMono:
        return AudioChannelType::kStereo;
    case AudioChannelType::k16Channel:
        return AudioChannelType::k51;
    default:
        return inOfMedia;
    }
}

void ApplyOverrides(const InterfaceRef<CV::IMasterClip>& inClip, const FootageOverrideSettings& inOverrides)
{
    // The arguments go by position, and the last three are all bool, so the compiler would not
    // notice a swap.
    SetInterpretFootageSettings(
        inClip, inOverrides.mOverrideFrameRate, inOverrides.mOverriddenFrameRate, inOverrides.mOverridePAR,
        inOverrides.mOverriddenPAR, inOverrides.mOverrideFieldType, inOverrides.mOverriddenFieldType,
        inOverrides.mIgnoreAlpha, inOverrides.mInvertAlpha, inOverrides.mRemovePulldown);
}

} // namespace

InterfaceRef<CV::ISequence>
CreateProxySequenceForMasterClip(const InterfaceRef<CV::IMasterClip>& inMasterClip, FieldType inFieldType)
{
    InputContract(inMasterClip, "inMasterClip != NULL");
    // A clip with a sequence of its own gets that one back as it is: inFieldType has no effect on
    // it, and no channel type is recorded.
    if (auto ownSequence = CV::MasterClipUtils::GetSequence(inMasterClip))
        return ownSequence;

    const CV::AudioFormat audio = AudioFormatOf(inMasterClip);
    auto sequence =
        CV::SequenceFactory::CreateSequence(inMasterClip->GetName(), VideoFormatOf(inMasterClip, inFieldType),
                                            {audio.sampleRate, SequenceChannelType(audio.channelType)});

    const auto properties = ZUL::Require<CV::IPropertyMap>(sequence);
    // This is the type before SequenceChannelType changed it: for a mono clip the sequence is
    // stereo while the property still says mono.
    properties->SetValue(kOriginalChannelTypeKey, static_cast<std::uint32_t>(audio.channelType));
    properties->EndChange();
    return sequence;
}

Result AddMasterClipToSequence(const InterfaceRef<CV::IMasterClip>& inMasterClip,
                               const InterfaceRef<CV::ISequence>& inSequence)
{
    InputContract(inMasterClip, "inMasterClip != NULL");
    InputContract(inSequence, "inSequence != NULL");

    const FrameRate videoRate = inSequence->GetVideoFrameRate();
    const CV::AudioFormat audio{inSequence->GetAudioFrameRate(), inSequence->GetAudioChannelType()};
    // Decides both the rate that the selection is made with and the media type that it is inserted
    // as. A clip with picture and sound counts as video.
    const bool isAudioOnly =
        !inMasterClip->HasMediaType(CV::kMediaType_Video) && inMasterClip->HasMediaType(CV::kMediaType_Audio);
    const auto selection = CV::TrackItemSelectionFactory::CreateSelection(
        inMasterClip, isAudioOnly ? audio.sampleRate : videoRate);

    const auto editor = ZUL::Require<CV::ISequenceEditor>(inSequence);
    // The actions are listed in the order they depend on: the tracks come first, so that the
    // insertion finds them. Both tracks are added even when the clip fills only one.
    return CV::ExecuteAsOneStep(
        inSequence, {editor->CreateAddTrackAction(CV::TrackFactory::CreateVideoClipTrack(videoRate)),
                     editor->CreateAddTrackAction(CV::TrackFactory::CreateAudioClipTrack(audio)),
                     editor->CreateInsertSelectionAction(
                         selection, kTime_Zero, isAudioOnly ? CV::kMediaType_Audio : CV::kMediaType_Video)});
}

Result CreateSequenceFromMediaInfo(const InterfaceRef<CV::Deprecated::IMediaInfo>& inMediaInfo,
                                   const BinaryData& inXMP, InterfaceRef<CV::ISequence>& outSequence,
                                   InterfaceRef<CV::IMasterClip>& outMasterClip,
                                   const InterfaceRef<FootageOverrideSettings>& inOverrides,
                                   FieldType inFieldType)
{
    // Cleared up front, because CreateMasterClipFromMediaInfo leaves its output alone when it
    // fails, and a caller could otherwise mistake an old reference for a new one.
    outSequence = nullptr;
    outMasterClip = nullptr;
    if (const Result result = CreateMasterClipFromMediaInfo(inMediaInfo, inXMP, outMasterClip);
        Failed(result))
        return result;
    // Covers a creation that reported success but yielded no clip.
    if (!outMasterClip)
        return kResultNothingCreated;
    if (inOverrides)
        ApplyOverrides(outMasterClip, *inOverrides);

    const auto sequence = CreateProxySequenceForMasterClip(outMasterClip, inFieldType);
    const Result result = sequence ? AddMasterClipToSequence(outMasterClip, sequence) : kResultNothingCreated;
    // The sequence is handed out only once the clip is in it. outMasterClip stays set even if the
    // insertion fails, so a failed result can still come with a clip.
    if (Succeeded(result))
        outSequence = sequence;
    return result;
}

Result CreateSequenceFromMediaInfo(const InterfaceRef<CV::Deprecated::IMediaInfo>& inMediaInfo,
                                   const BinaryData& inXMP, InterfaceRef<CV::ISequence>& outSequence)
{
    InterfaceRef<CV::IMasterClip> masterClip;
    // With no overrides and an unspecified field type, the streams' own values decide, and
    // progressive stands in where the field type is unspecified.
    return CreateSequenceFromMediaInfo(inMediaInfo, inXMP, outSequence, masterClip, /*inOverrides=*/nullptr,
                                       FieldType::kUnspecified);
}

} // namespace Ortiva
