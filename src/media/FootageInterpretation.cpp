/*
 * Writes an interpretation of footage onto a master clip, and answers whether a clip counts in
 * drop frame. The write gathers the settings of the clip's media, picture and sound alike, in a
 * compound action and executes it once. The rate that the sound is matched against has to be read
 * before that, because the action changes the stream it comes from. The drop-frame answer narrows
 * down from the rate to the kind of media, then to its metadata and the clip's display settings.
 */
#include <ortiva/MediaHelpers.h>

#include "MediaAccess.h"
#include "Text.h"

#include <host/foundation/ClassFactory.h>
#include <host/foundation/Contract.h>
#include <host/project/Backend.h>

namespace Ortiva {

using namespace CV::Deprecated;
using CV::MasterClipUtils::GetDeprecatedMedia;

namespace {

/// The rate that the video would play at without a new override, once the pulldown request is applied.
double BaseRate(const InterfaceRef<IVideoStream>& inStream, bool inRemovePulldown)
{
    constexpr double kFilmFramesPerVideoFrame = 4.0 / 5.0;
    const double rate = ZUL::Require<IVideoStreamTiming>(inStream)->GetFrameRate().GetValue();
    // The stream's rate already reflects its present pulldown state, so only a change of state
    // scales it: 30 becomes 24 when removal is switched on, and 24 becomes 30 when it is switched
    // off.
    if (inRemovePulldown == inStream->GetRemovePulldown())
        return rate;
    return inRemovePulldown ? rate * kFilmFramesPerVideoFrame : rate / kFilmFramesPerVideoFrame;
}

/// The sample rate that keeps the sound in step with a picture that changes from one rate to another. Where
/// either rate is zero, the picture keeps or returns to its own rate, and so does the sound: the answer is
/// zero, which overrides nothing.
FrameRate MatchingSampleRate(FrameRate inSampleRate, double inBaseRate, FrameRate inRequestedRate)
{
    if (inBaseRate == 0)
        return {};
    // Sound is stretched by the same ratio as the picture: 48000 Hz under a picture slowed from 25
    // to 24 becomes 24 * 48000 / 25 = 46080 Hz.
    return FrameRate(inRequestedRate.GetValue() * inSampleRate.GetValue() / inBaseRate);
}

InterfaceRef<CV::IPropertyMap> DescribeInterpretFootage()
{
    auto properties = ZUL::RequireInstance<CV::IPropertyMap>(CV::kPropertyMapClassID);
    properties->SetValue("KOV.Ortiva.ActionID", std::u16string(u"KOV.Ortiva.ClipActions.ModifyMasterClip"));
    properties->EndChange();
    properties->SetValue("KOV.Ortiva.Description",
                         Localize("$$$/KOV/Ortiva/MasterInterpretFootageAction=Interpret Footage"));
    properties->EndChange();
    return properties;
}

bool IsSyntheticMedia(const IMedia& inMedia)
{
    return GetImporterRegistry()->IsSyntheticImporter(inMedia.GetImporterID());
}

// Meant for a master clip with video, which IsDropFrame has established before it calls this: the
// preference is looked up on the first video clip. inDefault answers where the key has no value.
bool ReadBoolPreference(const CV::IMasterClip& inMasterClip, std::string_view inKey, bool inDefault)
{
    const InterfaceRef<CV::IVideoClip> clip(inMasterClip.GetClip(CV::kMediaType_Video, 0));
    return ZUL::Require<CV::IPropertyMap>(clip)->GetValue<bool>(inKey).value_or(inDefault);
}

} // namespace

Result SetInterpretFootageSettings(const InterfaceRef<CV::IMasterClip>& inMasterClip,
                                   bool inOverrideFrameRate, FrameRate inFrameRate, bool inOverridePAR,
                                   PixelAspectRatio inPAR, bool inOverrideFieldType, FieldType inFieldType,
                                   bool inIgnoreAlpha, bool inInvertAlpha, bool inRemovePulldown)
{
    // One base rate serves the sound of all the media below.
    const double baseRate = BaseRate(GetVideoStream(GetDeprecatedMedia(inMasterClip)), inRemovePulldown);

    const auto edit = CV::MakeCompoundAction();
    // Ends at the first index that yields no media, so the media count is not needed. A media may
    // add video actions, audio actions or both.
    for (std::uint32_t index = 0; const auto media = GetDeprecatedMedia(inMasterClip, index); ++index) {
        if (const auto video = GetVideoStream(media)) {
            const auto timing = ZUL::Require<IVideoStreamTiming>(video);
            edit->AddAction(video->CreateSetRemovePulldownAction(inRemovePulldown));
            // The value goes along with its switch even when the switch is off, as it does for the
            // pixel aspect and the field type.
            edit->AddAction(timing->CreateSetFrameRateOverrideAction(inOverrideFrameRate, inFrameRate));
            edit->AddAction(video->CreateSetPixelAspectRatioOverrideAction(inOverridePAR, inPAR));
            edit->AddAction(video->CreateSetFieldTypeOverrideAction(inOverrideFieldType, inFieldType));
            edit->AddAction(video->CreateSetIgnoreAlphaAction(inIgnoreAlpha));
            edit->AddAction(video->CreateSetInvertAlphaAction(inInvertAlpha));
        }
        if (const auto audio = GetAudioStream(media)) {
            const FrameRate sampleRate = MatchingSampleRate(audio->GetSampleRate(), baseRate, inFrameRate);
            // The sound shares the picture's switch, so both rate overrides go on and off
            // together.
            edit->AddAction(audio->CreateSetSampleRateOverrideAction(inOverrideFrameRate, sampleRate));
        }
    }
    return ZUL::Require<CV::IActionExecutor>(inMasterClip)
        ->ExecuteActionWithProperties(edit, DescribeInterpretFootage());
}

bool IsDropFrame(const InterfaceRef<CV::IMasterClip>& inMasterClip)
{
    tzacore::utility::InputContract(inMasterClip, "inMasterClip != NULL");
    const auto media =
        inMasterClip->HasMediaType(CV::kMediaType_Video) ? GetDeprecatedMedia(inMasterClip) : nullptr;
    const auto video = media ? GetVideoStream(media) : nullptr;
    // Without a video stream there is no rate to judge by, and drop frame is the answer, as it is
    // at the end when nothing else decides.
    if (!video)
        return true;

    // Drop frame exists only at these rates, whatever a label or a preference says.
    const FrameRate rate = GetPlayingRate(*video);
    if (rate != tzamediatypes::kFrameRate_VideoNTSC && rate != tzamediatypes::kFrameRate_VideoNTSC_HD)
        return false;

    // Media without a file source is looked up among the importers. Generated pictures and stills
    // carry no timecode to go by, so a preference of the clip decides, and drop frame where it is
    // not set.
    if (!media->HasFileSource() && IsSyntheticMedia(*media))
        return ReadBoolPreference(*inMasterClip, CV::kPrefsSyntheticMediaDefaultIsDropFrame, true);
    if (video->IsStillImage() || video->IsStillSequence())
        return ReadBoolPreference(*inMasterClip, CV::kPrefsStillImagesDefaultIsDropFrame, true);
    // Metadata outranks the clip's display settings, which count only when the media info offers
    // no metadata.
    if (const InterfaceRef<IMediaMetadata> metadata(media->GetMediaInfo()); metadata)
        return metadata->IsDropFrame();
    if (const auto display = inMasterClip->GetTimeDisplaySettings())
        return IsTimeDisplayDropFrame(*display);
    return true;
}

} // namespace Ortiva
