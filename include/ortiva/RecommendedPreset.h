#pragma once

#include <ortiva/Preset.h>

#include <host/media/ExporterModule.h>
#include <host/project/Sequence.h>

namespace Ortiva {

/// The index of the preset whose video comes closest to the sequence's, for the application to preselect.
///
/// The frame rate counts first: the same, then double or half, then four times or a quarter, then the nearest
/// of the rest. Next counts the pixel aspect, then the frame area; of equals the earlier preset wins.
/// Answers 0 without a sequence or without presets. Each preset must have export parameters.
ORTIVA_API std::uint32_t GetRecommendedPreset(const InterfaceRef<CV::ISequence>& inSequence,
                                              const PresetList& inPresets,
                                              const InterfaceRef<RQ::IExporterModule>& inModule);

} // namespace Ortiva
