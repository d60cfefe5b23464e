/*
 * Holds what is known of one opened source and answers from it. Open probes the source first and
 * builds the object only when that succeeds; the constructor then reads the metadata, and the
 * members are const from there on. The descriptions, the XMP and the drop-frame answer come from
 * these stored results, without another look at the file.
 */
#include "import/MediaInfo.h"

#include "render/BitmapFrames.h"

#include <host/media/Importer.h>

namespace Zorrin {

using namespace CV::Deprecated;

ZUL::Result MediaInfo::Open(MediaOrigin inOrigin, ZUL::InterfaceRef<MediaInfo>& outMediaInfo)
{
    const Codec::ProbeResult probe = Codec::Probe(inOrigin.source);
    if (ZUL::Succeeded(probe.result))
        outMediaInfo = ZUL::MakeComponent<MediaInfo>(std::move(inOrigin), probe.info);
    return probe.result;
}

// mMetadata takes the path from mOrigin, as inOrigin has been moved from by then, so mOrigin must
// stay declared before it.
MediaInfo::MediaInfo(MediaOrigin inOrigin, const Codec::SourceInfo& inContent)
    : mOrigin(std::move(inOrigin)), mContent(inContent),
      mMetadata(ReadSourceMetadata(mOrigin.filePath, inContent))
{}

MediaDescription MediaInfo::GetMediaDescription(std::uint32_t) const
{
    MediaDescription media{
        .name = mOrigin.name, .filePath = mOrigin.filePath, .importerID = mOrigin.importerID};
    if (mContent.video)
        media.video = DescribeVideo(*mContent.video);
    if (const auto& audio = mContent.audio)
        media.audio = AudioDescription{{audio->sampleRate, audio->channelType}, audio->duration};
    return media;
}

VideoDescription MediaInfo::DescribeVideo(const Codec::VideoInfo& inVideo) const
{
    const Codec::FrameFormat& frame = inVideo.format;
    VideoDescription video{
        {inVideo.frameRate, {0, 0, frame.width, frame.height}, frame.pixelAspect, frame.fieldType},
        inVideo.duration};
    // Asked first, so that a sequence keeps its kind whatever IsStill answers.
    if (std::holds_alternative<Codec::StillSequenceSource>(mOrigin.source))
        video.kind = VideoKind::kStillSequence;
    else if (inVideo.IsStill())
        video.kind = VideoKind::kStillImage;
    return video;
}

ZUL::Result MediaInfo::ReadXMP(SV::BinaryData& outPacket) const
{
    outPacket = mMetadata.xmp;
    return ZUL::kResultOK;
}

bool MediaInfo::IsDropFrame() const
{
    return mMetadata.dropFrame;
}

// Bars and bitmaps have no file path, so a query for IMediaMetadata gets null from them; other
// interfaces are looked up as usual.
void* MediaInfo::FindInterface(const ZUL::Guid& inIID) noexcept
{
    const bool hasMetadata = !mOrigin.filePath.empty();
    return inIID != IMediaMetadata::kIID || hasMetadata ? Component::FindInterface(inIID) : nullptr;
}

} // namespace Zorrin

ZUL::InterfaceRef<CV::Deprecated::IMediaInfo>
RQ::CreateBitmapMedia(const ZUL::InterfaceRef<SV::IVideoFrame>& inFrame, std::u16string_view inName)
{
    if (!inFrame)
        return nullptr;
    const Codec::BitmapSource source{std::make_shared<const Codec::Bitmap>(TY::BitmapFromFrame(*inFrame))};
    ZUL::InterfaceRef<Zorrin::MediaInfo> mediaInfo;
    // When the bitmap is refused, mediaInfo stays empty, and that is what the caller gets.
    Zorrin::MediaInfo::Open({Zorrin::kBitmapImporterID, std::u16string(inName), {}, source}, mediaInfo);
    return mediaInfo;
}
