#include "XMPWriter.h"

#include "OutputMetadata.h"
#include "SidecarName.h"
#include "Text.h"
#include "Trace.h"
#include "XMPTrimming.h"

#include <host/foundation/LogFile.h>
#include <host/media/Importer.h>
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

/// Those that a sidecar must never replace.
std::vector<std::u16string> FilesOf(const XMPJob& inJob)
{
    std::vector<std::u16string> files = inJob.outputFiles;
    for (const std::u16string* const file :
         {&inJob.firstOutputTemporary, &inJob.topLevelTemplatePath, &inJob.pantryTemplatePath}) {
        if (!file->empty())
            files.push_back(*file);
    }
    return files;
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
/// Nothing is owed for a file whose XMP cannot be read back.
[[nodiscard]] bool WriteSidecar(const TXMPFiles& inFile, const XMPJob& inJob, const TXMPMeta& inFull,
                                SidecarFile& ioSidecar)
{
    // The full packet that was just put into the file is its XMP already written, without a second tree.
    if (const std::optional<std::string_view> put = inFile.GetPutXMPText();
        put && (inJob.options & kXMPExportOptionEmbed))
        return ioSidecar.Prepare(*put);
    std::optional<TXMPMeta> meta = inFile.GetXMP();
    if (!meta)
        return true;
    if (!(inJob.options & kXMPExportOptionEmbed))
        TXMPUtils::AppendProperties(inFull, *meta);
    const std::string text = meta->SerializeToBuffer();
    meta.reset();
    return ioSidecar.Prepare(text);
}

/// The tree that the encode parsed is edited in place, rather than copied or parsed again.
std::optional<TXMPMeta> TrimSource(XMPJob& ioJob)
{
    const std::shared_ptr<TXMPMeta> tree = std::exchange(ioJob.sourceTree, nullptr);
    if (!tree)
        return TrimXMPToOutputRange(ioJob.sourceXMP, ioJob.inPoint, ioJob.outPoint);
    return TrimXMPToOutputRange(std::move(*tree), ioJob.sourceXMP, ioJob.inPoint, ioJob.outPoint);
}

/// A packet that the source's grew too large for a file costs the output the source's XMP only, as a source's
/// packet that is refused does.
OutputMetadata MakeOutputMetadata(XMPJob& ioJob)
{
    OutputMetadata metadata(ioJob, TrimSource(ioJob));
    if (const std::size_t size = metadata.GetFull().SerializedSize(); !TXMPFiles::IsSmallEnough(size)) {
        Zorrin::LogSourceXMPLeftOut("The output's packet of " + std::to_string(size) +
                                    " bytes is larger than a file may hold");
        return OutputMetadata(ioJob, TXMPMeta());
    }
    return metadata;
}

/// False when the sidecar could not be written, which does not cost the output its own packet.
[[nodiscard]] bool WriteFiles(const XMPJob& inJob, const OutputMetadata& inMetadata, SidecarFile& ioSidecar)
{
    TXMPFiles file;
    if (!file.OpenFile(GetFirstOutputNow(inJob), OpenModeFor(*inJob.exporterModule))) {
        Trace("Opening file for writing XMP failed.");
        return true;
    }
    if (inJob.options & kXMPExportOptionEmbed)
        Embed(file, inMetadata.GetFull());
    else
        Embed(file, inMetadata.MakeReduced());

    const bool isSidecarGood =
        ioSidecar.GetPath().empty() || WriteSidecar(file, inJob, inMetadata.GetFull(), ioSidecar);
    file.CloseFile();
    return isSidecarGood;
}

[[nodiscard]] bool WriteXMP(XMPJob& ioJob, SidecarFile& outSidecar)
{
    const XMPFormatFlags flags = GetXMPFlags(ioJob.exporterModule);
    if (flags & kXMPFormatEmbedOnly)
        ioJob.options = (ioJob.options & ~kXMPExportOptionSidecar) | kXMPExportOptionEmbed;
    if (flags & kXMPFormatNoXMP)
        return true;
    if (auto sidecar = GetSidecarName(ioJob.outputFiles, ioJob.options, flags);
        sidecar && !sidecar->isMadeByEmbedding)
        outSidecar = MakeSidecarFile(ioJob, std::move(sidecar->path));

    const OutputMetadata metadata = MakeOutputMetadata(ioJob);
    if (IsTracing())
        Trace("XMP to be written:\n", metadata.GetFull().SerializeToBuffer());
    return WriteFiles(ioJob, metadata, outSidecar);
}

} // namespace

SidecarFile WriteXMPToOutputFile(XMPJob& ioJob) noexcept
{
    SidecarFile sidecar;
    if (!ioJob.exporterModule || ioJob.outputFiles.empty())
        return sidecar;
    bool isWritten = false;
    Attempt([&] { isWritten = WriteXMP(ioJob, sidecar); });
    if (!isWritten)
        ReportXMPWriteFailure();
    return sidecar;
}

SidecarFile MakeSidecarFile(const XMPJob& inJob, std::u16string inPath)
{
    return {std::move(inPath), FilesOf(inJob)};
}

void ReportXMPWriteFailure() noexcept
{
    Attempt(ReportFailure);
}

const std::u16string& GetFirstOutputNow(const XMPJob& inJob)
{
    return inJob.firstOutputTemporary.empty() ? inJob.outputFiles.front() : inJob.firstOutputTemporary;
}

} // namespace Ortiva
