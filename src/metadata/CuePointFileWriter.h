#pragma once

#include <ortiva/CuePoint.h>

#include <string_view>

namespace Ortiva {

/// Replaces the file all at once. Answers kResultFileOpenFailed, and leaves an existing file as it was, when
/// it cannot be written or a text holds a character that XML cannot.
Result WriteCuePointFile(std::u16string_view inPath, const CuePointList& inCuePoints);

} // namespace Ortiva
