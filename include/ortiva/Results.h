#pragma once

#include <ortiva/Types.h>

/// Ortiva's own failures (facility 0x14). Those of importers and exporters pass through unchanged; they are
/// in <host/foundation/PluginResults.h>.
namespace Ortiva {

using ZUL::Failed;
using ZUL::kResultCancelled;
using ZUL::kResultNothingCreated;
using ZUL::kResultOK;
using ZUL::Succeeded;

inline constexpr Result kResultPresetNotDeleted = ZUL::MakeResult(0xA0140065);
inline constexpr Result kResultFileOpenFailed = ZUL::MakeResult(0xA0140067); ///< not opened or not written
inline constexpr Result kResultMasterClipNotCreated = ZUL::MakeResult(0xA014006A);

inline constexpr Result kResultPresetExists = ZUL::MakeResult(0xA01401C2);
inline constexpr Result kResultNotANativePreset = ZUL::MakeResult(0xA01401C3);
inline constexpr Result kResultPresetOfAnotherModule = ZUL::MakeResult(0xA01401C4);

inline constexpr Result kResultCuePointNotFound = ZUL::MakeResult(0xA01401F4);
inline constexpr Result kResultCuePointFileMalformed = ZUL::MakeResult(0xA01401F5);
inline constexpr Result kResultCuePointFileNotParsed = ZUL::MakeResult(0xA01401F6);
inline constexpr Result kResultCuePointTimeTaken = ZUL::MakeResult(0xA01401F7);
inline constexpr Result kResultCuePointAfterEnd = ZUL::MakeResult(0xA01401F8);
inline constexpr Result kResultCuePointBeforeStart = ZUL::MakeResult(0xA01401F9); ///< or not a time at all

inline constexpr Result kResultNothingToExport = ZUL::MakeResult(0xA0140258);
inline constexpr Result kResultExporterNotStarted = ZUL::MakeResult(0xA0140259);

inline constexpr Result kResultFilterParamsWithoutOwner = ZUL::MakeResult(0xA01402BC);

} // namespace Ortiva
