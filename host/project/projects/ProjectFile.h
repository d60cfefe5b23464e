#pragma once

#include <host/project/Project.h>
#include <host/project/Serialization.h>

namespace CV {

/// Describes a project for a person who wants to see what an encode was given. Times are in seconds, and a
/// nested sequence is written out wherever it plays.
void WriteProject(DataWriter inWriter, const IProject& inProject, const VideoFormat& inVideo,
                  const AudioFormat& inAudio);

} // namespace CV
