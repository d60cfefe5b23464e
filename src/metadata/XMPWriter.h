#pragma once

#include <ortiva/XMPOptions.h>

#include <host/media/Exporter.h>
#include <host/project/Sequence.h>

#include <string>
#include <vector>

namespace Ortiva {

/// What the XMP writer needs to know of a finished encode.
struct XMPJob
{
    InterfaceRef<RQ::IExporter> exporter;
    InterfaceRef<RQ::IExporterModule> exporterModule;
    InterfaceRef<CV::ISequence> sourceSequence; ///< gives an output without video its frame rate
    RQ::ExportStreams streams;
    std::vector<std::u16string> outputFiles; ///< only the first gets XMP

    BinaryData sourceXMP;         ///< comes back trimmed to the encoded range
    XMPExportOptions options = 0; ///< come back changed for a format with kXMPFormatEmbedOnly
    std::u16string topLevelTemplatePath;
    std::u16string pantryTemplatePath;

    TickTime inPoint;
    TickTime outPoint;
    TickTime startTimecodeBase; ///< the output starts at this plus the in point
    bool dropFrame = false;
    bool previewRender = false;
};

/// Makes the output's metadata from the source's, and writes it into the output and into a sidecar, as the
/// options and the format ask. Does nothing without an exporter or an output file.
///
/// The encode has succeeded whatever happens here, so a failure only goes to the application's log.
void WriteXMPToOutputFile(XMPJob& ioJob) noexcept;

/// The output's path with the extension ".xmp".
std::u16string GetSidecarPath(std::u16string_view inOutputPath);

} // namespace Ortiva
