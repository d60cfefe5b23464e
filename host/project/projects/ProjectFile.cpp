/*
 * Writes a project as a tree of named values and groups. WriteProject starts with the settings and
 * the root bin, and each item leads to a media path or to a full sequence with its tracks, effects
 * and markers. Track items can refer to sequences in turn, so the walk is recursive. Group and
 * value names, and the order of the calls, shape the resulting document.
 */
#include "projects/ProjectFile.h"

#include "effects/VideoFilterComponent.h"

#include <host/project/MarkerActions.h>

#include <host/foundation/Strings.h>

namespace CV {
namespace {

// Declared ahead because WriteSource and WriteSequence reach each other: a sequence's tracks hold
// items whose source may be another sequence.
void WriteSequence(DataWriter inWriter, const InterfaceRef<ISequence>& inSequence);

template <class Element, class WriteElement>
void WriteList(DataWriter inWriter, std::string_view inName, const std::vector<Element>& inList,
               WriteElement inWriteElement)
{
    // Each element gets its own group, numbered from 0 in list order. An empty list writes no
    // groups.
    for (std::uint32_t index = 0; index < inList.size(); ++index)
        inWriteElement(inWriter.WriteIndexedGroup(inName, index), inList[index]);
}

void WriteFormats(DataWriter inWriter, const VideoFormat& inVideo, const AudioFormat& inAudio)
{
    inWriter.WriteValue("FrameRate", inVideo.frameRate.GetValue());
    inWriter.WriteRect("FrameRect", inVideo.frameRect);
    inWriter.WritePAR("PixelAspectRatio", inVideo.pixelAspectRatio);
    // The enum's number goes into the output, so renumbering its values would change what is
    // written.
    inWriter.WriteValue("FieldType", static_cast<std::uint32_t>(inVideo.fieldType));
    inWriter.WriteValue("SampleRate", inAudio.sampleRate.GetValue());
    inWriter.WriteValue("ChannelType", static_cast<std::int32_t>(inAudio.channelType));
}

// Takes the parameter values that have no overload of their own, and writes them as a single
// value.
void WriteParamValue(DataWriter inWriter, const auto& inValue)
{
    inWriter.WriteValue("Value", inValue);
}

// Being no template, this overload wins over the generic one for points, which need two values.
void WriteParamValue(DataWriter inWriter, const ZUL::ParamPoint<double>& inPoint)
{
    inWriter.WriteValue("X", inPoint.x);
    inWriter.WriteValue("Y", inPoint.y);
}

void WriteParam(DataWriter inWriter, const InterfaceRef<IComponentParam>& inParam)
{
    inWriter.WriteValue("TimeVarying", inParam->IsTimeVarying());
    // The visit picks the overload by the type that the parameter holds at the moment.
    std::visit([&](const auto& inValue) { WriteParamValue(inWriter, inValue); }, inParam->GetValue());
}

void WriteEffect(DataWriter inWriter, const InterfaceRef<IComponent>& inComponent)
{
    const auto effect = ZUL::Require<VideoFilterComponent>(inComponent);
    inWriter.WriteValue("MatchName", tzacore::utility::UTF8to16(effect->GetVideoFilter()->GetMatchName()));
    inWriter.WriteValue("Automatic", effect->IsAutomatic());
    inWriter.WriteValue("Bypassed", effect->IsBypassed());
    WriteList(inWriter, "Param", effect->GetParams(), WriteParam);
}

void WriteSource(DataWriter inWriter, const InterfaceRef<Deprecated::IMedia>& inMedia,
                 const InterfaceRef<ISequence>& inSequence)
{
    // Media is written as its path only, while a sequence is written out in full at each use, so
    // one used by two items appears twice. inSequence must be set whenever inMedia is null.
    if (inMedia)
        inWriter.WriteValue("FilePath", inMedia->GetDescription().filePath);
    else
        WriteSequence(inWriter.WriteGroup("Sequence"), inSequence);
}

void WriteTrackItem(DataWriter inWriter, const InterfaceRef<IClipTrackItem>& inItem)
{
    const auto mediaClip = inItem->GetClip()->GetMediaClip();
    const auto source = mediaClip->GetSource();
    inWriter.WriteValue("Name", source->GetName());
    // Times are written in seconds, not ticks.
    inWriter.WriteValue("Start", inItem->GetStartTime().ToSeconds());
    inWriter.WriteValue("End", inItem->GetEndTime().ToSeconds());
    inWriter.WriteValue("InPoint", inItem->GetClip()->GetInPoint().ToSeconds());
    // Asks the clip for IVideoClip. An audio clip does not offer it, so the reference is empty and
    // both settings are left out.
    if (const InterfaceRef<IVideoClip> videoClip(mediaClip); videoClip) {
        inWriter.WriteValue("FrameBlending", videoClip->GetFrameBlending());
        inWriter.WriteValue("ScaleToFrameSize", videoClip->GetScaleToFrameSize());
    }
    const auto chain = ZUL::Require<ITrackItemComponents>(inItem)->GetComponentChain();
    WriteList(inWriter, "Effect", chain->GetComponents(), WriteEffect);
    // One of the two is null, according to whether the source wraps media or a sequence.
    WriteSource(inWriter, source->GetMedia(), source->GetSequence());
}

void WriteTrack(DataWriter inWriter, const InterfaceRef<ITrack>& inTrack)
{
    WriteList(inWriter, "Item", inTrack->GetClipItems(), WriteTrackItem);
}

void WriteCueParameter(DataWriter inWriter, const CueParameters::value_type& inParameter)
{
    inWriter.WriteValue("Name", inParameter.first);
    inWriter.WriteValue("Value", inParameter.second);
}

void WriteMarker(DataWriter inWriter, const InterfaceRef<IMarker>& inMarker)
{
    // This is the text name if the marker has one, else its plain name.
    inWriter.WriteValue("Name", RQ::GetMarkerTextName(inMarker));
    inWriter.WriteValue("Comment", inMarker->GetComment());
    inWriter.WriteValue("Start", inMarker->GetStartTime().ToSeconds());
    inWriter.WriteValue("Duration", inMarker->GetDuration().ToSeconds());
    inWriter.WriteValue("Chapter", RQ::IsChapterMarker(inMarker));
    // The link's values appear only while the marker's web link flag is on, so a reader must
    // expect them to be absent.
    if (const auto link = RQ::GetWebLinkMarkerData(inMarker)) {
        inWriter.WriteValue("Location", link->location);
        inWriter.WriteValue("Target", link->target);
    }
    // Like the link, cue data is optional, and its parameters are written only with it.
    if (const auto cue = ZUL::Require<IFlashCueMarker>(inMarker)->GetCueData()) {
        inWriter.WriteValue("Navigation", cue->IsNavigation());
        WriteList(inWriter, "Parameter", cue->GetParameters(), WriteCueParameter);
    }
}

void WriteSequence(DataWriter inWriter, const InterfaceRef<ISequence>& inSequence)
{
    const auto video = ZUL::Require<IVideoTrackGroup>(inSequence->GetTrackGroup(kMediaType_Video));
    const auto audio = ZUL::Require<IAudioTrackGroup>(inSequence->GetTrackGroup(kMediaType_Audio));
    const auto markers = ZUL::Require<IMarkerOwner>(inSequence)->GetMarkers();
    // The formats come from the sequence's own track groups, so a nested sequence can differ from
    // the project's settings.
    WriteFormats(inWriter, video->GetVideoFormat(), audio->GetAudioFormat());
    WriteList(inWriter.WriteGroup("VideoTracks"), "Track", video->GetTracks(), WriteTrack);
    WriteList(inWriter.WriteGroup("AudioTracks"), "Track", audio->GetTracks(), WriteTrack);
    WriteList(inWriter.WriteGroup("Markers"), "Marker", markers->GetMarkerList(), WriteMarker);
}

void WriteProjectItem(DataWriter inWriter, const InterfaceRef<IProjectItem>& inItem)
{
    const auto clip = inItem->GetMasterClip();
    inWriter.WriteValue("Name", clip->GetName());
    // For a clip made from a sequence the media is null, which sends WriteSource to the sequence
    // instead.
    WriteSource(inWriter, MasterClipUtils::GetDeprecatedMedia(clip), MasterClipUtils::GetSequence(clip));
}

} // namespace

void WriteProject(DataWriter inWriter, const IProject& inProject, const VideoFormat& inVideo,
                  const AudioFormat& inAudio)
{
    inWriter.WriteValue("Name", inProject.GetName());
    // The same format keys are used here and in sequences; the enclosing group tells them apart.
    WriteFormats(inWriter.WriteGroup("Settings"), inVideo, inAudio);
    WriteList(inWriter.WriteGroup("RootBin"), "Item", inProject.GetRootBin()->GetItems(), WriteProjectItem);
}

} // namespace CV
