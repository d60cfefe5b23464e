#pragma once

#include "sequences/Timeline.h"

namespace CV {

/// The video or the audio of a timeline, as an IVideoTrackGroup or an IAudioTrackGroup.
InterfaceRef<ITrackGroup> CreateTrackGroup(MediaType inType, std::shared_ptr<const Timeline> inTimeline);

} // namespace CV
