#pragma once

#include "read/Survey.h"

namespace Codec {

/// Pictures at a constant rate, as they are stored. Raises SourceFailure.
class PictureReader
{
public:
    virtual ~PictureReader() = default;

    /// The first call seeks; after it, the index must not fall. Past the end, the last picture stays.
    /// For as long as a picture stays, the answer is the same object.
    virtual Frame PictureAt(std::int64_t inIndex) = 0;
};

/// The survey must have found video.
std::unique_ptr<PictureReader> ReadPictures(const Source& inSource, const Survey& inSurvey,
                                            const std::stop_token& inStop);

} // namespace Codec
