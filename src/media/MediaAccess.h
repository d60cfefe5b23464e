#pragma once

#include <ortiva/Types.h>

#include <host/media/Importer.h>
#include <host/project/Media.h>

/// What the media helpers share.
namespace Ortiva {

/// On a proxy sequence: the channel type of the media behind it, which a sequence cannot always take.
inline constexpr std::string_view kOriginalChannelTypeKey = "KOVSeq.OrigMasterTrackChannelType";

/// Empty when the media has no such stream.
InterfaceRef<CV::Deprecated::IVideoStream>
GetVideoStream(const InterfaceRef<CV::Deprecated::IMedia>& inMedia);
InterfaceRef<CV::Deprecated::IAudioStream>
GetAudioStream(const InterfaceRef<CV::Deprecated::IMedia>& inMedia);

/// The stream's rate; for a still, which has none, the rate that the user prefers for stills if there is one.
FrameRate GetPlayingRate(const CV::Deprecated::IVideoStream& inStream);

InterfaceRef<Zorrin::IImporterRegistry> GetImporterRegistry();

} // namespace Ortiva
