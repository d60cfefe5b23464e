#include "XMPWriter.h"

#include "OutputMetadata.h"
#include "Text.h"
#include "Trace.h"
#include "XMPTrimming.h"

#include <host/foundation/LogFile.h>
#include <host/foundation/PathUtils.h>
#include <host/xmp/Files.h>

namespace Ortiva {
namespace {

using VantrelXMP::OpenMode;
using VantrelXMP::TXMPFiles;

constexpr std::string_view kWriteFailedText =
    "$$$/KOV/Ortiva/XMPWriteFailed=Could not write XMP data in output file.";

void ReportFailure()
{
    const auto& log = KOV::foundation::LogFile::GetInstance();
    log.AddNewLineSeperator();
    log.WriteToLog(Localize(kWriteFailedText));
    Trace("Error while opening file for XMP info update.");
}

/// Keeping a QuickTime file's layout can take a copy of all its media.
OpenMode OpenModeFor(const RQ::IExporterModule& inModule)
{
    return inModule.GetFileType() == RQ::kFileTypeQuickTime ? OpenMode::kUpdate
                                                            : OpenMode::kUpdateAndOptimizeLayout;
}

void Embed(TXMPFiles& ioFile, const TXMPMeta& inMeta)
{
    if (ioFile.CanPutXMP(inMeta))
        ioFile.PutXMP(inMeta);
    else
        Trace("XMP writing not supported for this format.");
}

/// The sidecar holds what the file does, and the rest of the full packet where that is not embedded.
[[nodiscard]] bool WriteSidecar(const TXMPFiles& inFile, const XMPJob& inJob, const TXMPMeta& inFull)
{
    std::optional<TXMPMeta> meta = inFile.GetXMP();
    if (!meta)
        return true;
    if (!(inJob.options & kXMPExportOptionEmbed))
        TXMPUtils::AppendProperties(inFull, *meta);

    const std::u16string path = GetSidecarPath(inJob.outputFiles.front());
    if (ZUL::PathUtils::IsSameFile(path, inJob.outputFiles.front()))
        return false;
    const std::error_code error = tzacore::filesupport::File(path).Write(meta->SerializeToBuffer() + '\n');
    return !error;
}

/// False when the sidecar could not be written, which does not cost the output its own packet.
[[nodiscard]] bool WriteFiles(const XMPJob& inJob, const OutputMetadata& inMetadata)
{
    TXMPFiles file;
    if (!file.OpenFile(inJob.outputFiles.front(), OpenModeFor(*inJob.exporterModule))) {
        Trace("Opening file for writing XMP failed.");
        return true;
    }
    if (inJob.options & kXMPExportOptionEmbed)
        Embed(file, inMetadata.GetFull());
    else
        Embed(file, inMetadata.MakeReduced());

    const bool isSidecarGood =
        !(inJob.options & kXMPExportOptionSidecar) || WriteSidecar(file, inJob, inMetadata.GetFull());
    file.CloseFile();
    return isSidecarGood;
}

[[nodiscard]] bool WriteXMP(XMPJob& ioJob)
{
    const XMPFormatFlags flags = GetXMPFlags(ioJob.exporterModule);
    if (flags & kXMPFormatEmbedOnly)
        ioJob.options = (ioJob.options & ~kXMPExportOptionSidecar) | kXMPExportOptionEmbed;
    if (flags & kXMPFormatNoXMP)
        return true;

    TrimXMPToOutputRange(ioJob.sourceXMP, ioJob.inPoint, ioJob.outPoint);
    const OutputMetadata metadata(ioJob);
    if (IsTracing())
        Trace("XMP to be written:\n", metadata.GetFull().SerializeToBuffer());
    return WriteFiles(ioJob, metadata);
}

} // namespace

void WriteXMPToOutputFile(XMPJob& ioJob) noexcept
{
    if (!ioJob.exporterModule || ioJob.outputFiles.empty())
        return;
    bool isWritten = false;
    Attempt([&] { isWritten = WriteXMP(ioJob); });
    if (!isWritten)
        Attempt(ReportFailure);
}

std::u16string GetSidecarPath(std::u16string_view inOutputPath)
{
    return ZUL::PathUtils::ReplaceExtension(inOutputPath, u".xmp");
}

} // namespace Ortiva
