#pragma once

#include <ortiva/XMPOptions.h>

#include <optional>
#include <string>
#include <vector>

namespace Ortiva {

/// The ".xmp" file that is listed after a job's outputs; nothing when none is.
std::optional<std::u16string> GetSidecarName(const std::vector<std::u16string>& inOutputs,
                                             XMPExportOptions inExportOptions, XMPFormatFlags inFormatFlags);

} // namespace Ortiva
