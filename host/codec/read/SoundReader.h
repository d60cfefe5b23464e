#pragma once

#include "read/Survey.h"

namespace Codec {

/// A source's sound, block after block without a gap. Raises SourceFailure.
class SoundReader
{
public:
    virtual ~SoundReader() = default;

    /// Never empty: where the source has no sound, and after its end, there is silence.
    /// A file may change its format from one block to the next.
    virtual Frame NextBlock() = 0;
};

/// Starts at the sample nearest to inStart. The survey must have found audio.
std::unique_ptr<SoundReader> ReadSound(const Source& inSource, const Survey& inSurvey, TickTime inStart,
                                       const std::stop_token& inStop);

} // namespace Codec
