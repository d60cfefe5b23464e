#pragma once

#include "Packet.h"
#include "SidecarFile.h"

#include <ortiva/XMPOptions.h>

#include <host/media/Exporter.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ortiva {

/// What the XMP writer needs to know of a finished encode. It holds values in place of the exporter and the
/// source, which the UI thread may be changing while the writer runs.
struct XMPJob
{
    InterfaceRef<RQ::IExporterModule> exporterModule;
    std::optional<RQ::OutputSettings> outputSettings; ///< nothing when the exporter could not tell them
    FrameRate sourceFrameRate;                        ///< stands for that of an output without video
    RQ::ExportStreams streams;
    std::vector<std::u16string> outputFiles; ///< the exporter's, without a sidecar; only the first gets XMP
    std::u16string firstOutputTemporary; ///< where the first is until it takes its name; empty once it has

    BinaryData sourceXMP;                 ///< comes back trimmed to the encoded range
    std::shared_ptr<TXMPMeta> sourceTree; ///< sourceXMP parsed, where it is; the writer takes it
    XMPExportOptions options = 0;         ///< come back changed for a format with kXMPFormatEmbedOnly
    std::u16string topLevelTemplatePath;
    std::u16string pantryTemplatePath;

    TickTime inPoint;
    TickTime outPoint;
    TickTime startTimecodeBase; ///< the output starts at this plus the in point
    bool dropFrame = false;
    bool previewRender = false;
    bool originalHadNoAlpha = true;
};

/// Makes the output's metadata from the source's, and writes it into the output, where it is now, as the
/// options and the format ask, and into the sidecar that GetSidecarName owes. Does nothing without a module
/// or an output file. The sidecar is answered unnamed: commit it once the output has its name.
///
/// The encode has succeeded whatever happens here, so a failure only goes to the application's log.
[[nodiscard]] SidecarFile WriteXMPToOutputFile(XMPJob& ioJob) noexcept;

/// The job's sidecar at inPath, kept from replacing the files that the job reads and writes. Unprepared, it
/// stands for one that is owed and not written: its earlier self then goes with the output that it described.
SidecarFile MakeSidecarFile(const XMPJob& inJob, std::u16string inPath);

/// Logs that XMP could not be written, as the application's log holds it for every such failure.
void ReportXMPWriteFailure() noexcept;

/// Where the first output is now: its temporary file, until it has its name. Needs an output.
const std::u16string& GetFirstOutputNow(const XMPJob& inJob);

} // namespace Ortiva
