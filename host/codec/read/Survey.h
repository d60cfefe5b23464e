#pragma once

#include "libav/Colour.h"
#include "read/Decoder.h"
#include "read/Orientation.h"

#include <host/codec/Probe.h>

namespace Codec {

/// More channels than these stand for no speakers.
inline constexpr int kMostSurroundChannels = 8;

/// What is known of a source before it is read: what Probe answers, and what the readers need besides.
struct Survey
{
    SourceInfo info;

    /// As it is stored: a still, the first of a sequence, or the bars. Empty for a movie or sound file.
    Frame still;

    // Of the first picture.
    Colour colour;
    Orientation orientation;

    // The rest is only for a movie or sound file.

    std::optional<Track> videoTrack;
    std::optional<Track> audioTrack;

    /// The file's own time at the source's time zero.
    TickTime origin;

    /// The file's own time at the end of the first block of sound.
    TickTime firstBlockEnd;
};

/// Raises SourceFailure.
Survey SurveySource(const Source& inSource, const std::stop_token& inStop);
Survey SurveyFile(const std::u16string& inPath, const std::stop_token& inStop);

} // namespace Codec
