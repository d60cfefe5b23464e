#pragma once

#include <ortiva/CuePoint.h>

#include <string_view>

namespace Ortiva {

/// Replaces the file all at once with inCuePoints, which are in time order. Leaves an existing file as it
/// was, and answers kResultFileOpenFailed when it cannot be written or a text holds a character that XML
/// cannot, kResultCuePointBeforeStart for a time that is invalid or before the start, and
/// kResultCuePointTimeTaken for two times in one millisecond.
Result WriteCuePointFile(std::u16string_view inPath, const CuePointList& inCuePoints);

} // namespace Ortiva
