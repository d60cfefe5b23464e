#pragma once

#include <ortiva/XMPOptions.h>

#include <optional>
#include <string>
#include <vector>

namespace Ortiva {

/// The ".xmp" file that a job owes beside its outputs.
struct SidecarName
{
    std::u16string path;

    /// For a format that only embeds: the file handler makes it as it embeds the packet, so the XMP writer
    /// writes none of its own.
    bool isMadeByEmbedding = false;
};

/// The one rule for whether a job owes a sidecar and what it is called. The list of the job's files, the XMP
/// writer, the files that the job could not write and the removal of an earlier sidecar all ask it.
/// inOutputs are the exporter's files, without a sidecar. Nothing when none is owed.
std::optional<SidecarName> GetSidecarName(const std::vector<std::u16string>& inOutputs,
                                          XMPExportOptions inExportOptions, XMPFormatFlags inFormatFlags);

} // namespace Ortiva
