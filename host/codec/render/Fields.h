#pragma once

#include "read/PictureReader.h"

/// Readers that make progressive pictures of interlaced ones. inFirstField names the field that is earlier.
namespace Codec {

/// A picture for each frame, at the time of its first field.
std::unique_ptr<PictureReader> DeinterlaceFrames(std::unique_ptr<PictureReader> inFrames,
                                                 tzamediatypes::FieldType inFirstField);

/// A picture for each field, which keeps that field's rows as they are.
std::unique_ptr<PictureReader> DeinterlaceFields(std::unique_ptr<PictureReader> inFrames,
                                                 tzamediatypes::FieldType inFirstField);

/// The four film frames that were spread over the fields of every five frames.
std::unique_ptr<PictureReader> RemovePulldown(std::unique_ptr<PictureReader> inFrames,
                                              tzamediatypes::FieldType inFirstField);

} // namespace Codec
