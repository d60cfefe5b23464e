/*
 * Gives the media helpers access to a media's video and audio streams, to the rate that a stream
 * plays at and to the host's importer registry.
 */
#include "MediaAccess.h"

#include <host/foundation/ClassFactory.h>
#include <host/project/Backend.h>

namespace Ortiva {

using namespace CV::Deprecated;

InterfaceRef<IVideoStream> GetVideoStream(const InterfaceRef<IMedia>& inMedia)
{
    return InterfaceRef<IVideoStream>(inMedia->GetStream(CV::kMediaType_Video));
}

InterfaceRef<IAudioStream> GetAudioStream(const InterfaceRef<IMedia>& inMedia)
{
    return InterfaceRef<IAudioStream>(inMedia->GetStream(CV::kMediaType_Audio));
}

FrameRate GetPlayingRate(const IVideoStream& inStream)
{
    if (const FrameRate rate = inStream.GetFrameRate(); !rate.IsZero())
        return rate;
    const auto preferences = ZUL::Require<CV::IPropertyMap>(CV::GetBackend());
    // The preference holds ticks per frame, not frames per second. Without it the rate is created
    // from 0 ticks, so callers have to reckon with a stream that has no usable rate.
    return FrameRate::Create(
        preferences->GetValue<std::int64_t>(CV::kPrefsStillImagesDefaultFramerate).value_or(0));
}

InterfaceRef<Zorrin::IImporterRegistry> GetImporterRegistry()
{
    return ZUL::RequireInstance<Zorrin::IImporterRegistry>(Zorrin::kImportServiceClassID);
}

} // namespace Ortiva
