#pragma once

#include <ortiva/ProxyPreset.h>

#include <host/foundation/Files.h>

namespace Ortiva {

/// kNoTimeStamp for a file that does not exist.
TimeStamp GetTimeStamp(const tzacore::filesupport::File& inFile);

/// The extended form of ISO 8601, with six decimals unless they are all zero: "2011-04-12T08:30:00.250000".
std::u16string TimeStampToText(TimeStamp inTime);

/// Nothing for any text but a real time in that form.
std::optional<TimeStamp> TextToTimeStamp(std::u16string_view inText);

} // namespace Ortiva
