#include "Encoder.h"
#include "SequenceMarkers.h"

#include <ortiva/Results.h>

#include <host/project/Markers.h>

#include <algorithm>

namespace Ortiva {
namespace {

/// Room for what is added to the source's packet on its way into the output.
constexpr std::uint32_t kMetadataHeadroom = 0x800;

bool KeepsMarkers(XMPExportOptions inOptions)
{
    return (inOptions & kXMPExportOptionKeepMarkers) &&
           (inOptions & (kXMPExportOptionEmbed | kXMPExportOptionSidecar));
}

void CopySequenceMarkers(const InterfaceRef<CV::ISequence>& inSource,
                         const InterfaceRef<CV::ISequence>& inOutput)
{
    if (inSource == inOutput)
        return;
    const auto markers = ZUL::Require<CV::IMarkerOwner>(inOutput)->GetMarkers();
    CV::ActionList actions{markers->CreateRemoveAllMarkersAction()};
    for (const auto& marker : ZUL::Require<CV::IMarkerOwner>(inSource)->GetMarkers()->GetMarkerList())
        actions.push_back(markers->CreateAddMarkerAction(marker->Clone()));
    CV::ExecuteAsOneStep(inOutput, actions);
}

} // namespace

Result Encoder::GetSourceXMP(BinaryData& outPacket) const
{
    outPacket = mTrimmedSourceXMP.Get().value_or(mSourceXMP.Get());
    return kResultOK;
}

Result Encoder::SetSourceXMP(const BinaryData& inPacket)
{
    mSourceXMP.Set(inPacket);
    mTrimmedSourceXMP.Set(std::nullopt);
    return kResultOK;
}

Result Encoder::SetTopLevelThinningTemplatePath(const std::u16string& inPath)
{
    mTopLevelTemplatePath.Set(inPath);
    return kResultOK;
}

Result Encoder::SetPantryThinningTemplatePath(const std::u16string& inPath)
{
    mPantryTemplatePath.Set(inPath);
    return kResultOK;
}

Result Encoder::SetDropPantryMarkers(bool inDrop)
{
    mDropPantryMarkers = inDrop;
    return kResultOK;
}

Result Encoder::SetStartTimecode(TickTime inTime)
{
    mStartTimecodeBase = inTime;
    return kResultOK;
}

TimeDisplay Encoder::GetTimeDisplay() const
{
    return TimeDisplayOf(ResolveStartTimecode(ParseSourcePacket(mSourceXMP.Get()).tree.get()));
}

TimeDisplay Encoder::TimeDisplayOf(const SourceTimecode& inTimecode) const
{
    return tzamediatypes::GetTimeDisplayForFrameRate(mSource->GetVideoFrameRate(), inTimecode.dropFrame);
}

/// What the application set, and else what the source's packet says: an application that does not know the
/// source's timecode must not replace it with zero.
SourceTimecode Encoder::ResolveStartTimecode(const TXMPMeta* inSourceTree) const
{
    const std::optional<SourceTimecode> own = ReadSourceTimecode(inSourceTree);
    return {.start = mStartTimecodeBase.value_or(own ? own->start : kTime_Zero),
            .dropFrame = mDropFrame.value_or(own && own->dropFrame)};
}

/// Answers the sequence to export: inOutput, or a copy where the markers would land on the user's own source.
/// The packet's markers keep their own times, as SetMarkersFromXMP places them.
InterfaceRef<CV::ISequence> Encoder::CarryMarkers(InterfaceRef<CV::ISequence> inOutput) const
{
    if (!KeepsMarkers(mXMPOptions))
        return inOutput;
    CopySequenceMarkers(mSource, inOutput);

    if (!mStartedSource.tree)
        return inOutput;
    auto marked = inOutput == mSource ? mSource->Clone() : inOutput;
    try {
        PlaceMarkersFromXMP(mStartedSource.tree, marked, mDropPantryMarkers);
    } catch (const VantrelXMP::XMP_Error&) {
        // Damaged metadata must not cost the encode. The XMP writer meets the same packet and logs it.
    }
    return marked;
}

void Encoder::PrepareMetadata()
{
    const SourceTimecode timecode = ResolveStartTimecode(mStartedSource.tree.get());
    mExporter->SetStartTimecode(timecode.start + mRange.start, mSource->GetVideoFrameRate(),
                                tzamediatypes::IsTimeDisplayDropFrame(TimeDisplayOf(timecode)));
    // The output's packet grows from the tree's text, which the packet's own may be shorter than.
    const std::size_t sourceSize = std::max(mStartedSource.bytes.GetSize(),
                                            mStartedSource.tree ? mStartedSource.tree->SerializedSize() : 0);
    mExporter->SetReservedMetadataSize(kMetadataHeadroom + static_cast<std::uint32_t>(sourceSize));
    mStartedXMPJob = {.exporterModule = mModule,
                      .outputSettings = FirstOutputSettings(),
                      .sourceFrameRate = mSource->GetVideoFrameRate(),
                      .streams = mStreams,
                      .inPoint = mRange.start,
                      .outPoint = mRange.end,
                      .startTimecodeBase = timecode.start,
                      .dropFrame = timecode.dropFrame,
                      .previewRender = mPreviewRender,
                      .originalHadNoAlpha = mExporter->GetOriginalHadNoAlpha()};
}

/// What describes the media was noted at the start. The templates are read now: a post-encode task may have
/// set them.
XMPJob Encoder::XMPJobFor(const std::vector<std::u16string>& inFiles) const
{
    XMPJob job = mStartedXMPJob;
    job.outputFiles = inFiles;
    job.topLevelTemplatePath = mTopLevelTemplatePath.Get();
    job.pantryTemplatePath = mPantryTemplatePath.Get();
    return job;
}

/// The tree that the start parsed, unless the application has set another packet since.
std::shared_ptr<TXMPMeta> Encoder::TakeStartedSourceTree(const BinaryData& inPacket)
{
    SourcePacket started = std::exchange(mStartedSource, {});
    return started.bytes == inPacket ? std::move(started.tree) : nullptr;
}

/// The packet and the options are read now too. The first output is still unnamed.
SidecarFile Encoder::WriteXMP(const std::vector<std::u16string>& inFiles)
{
    std::vector<std::u16string> unnamed;
    mExporter->GetUnnamedOutputFiles(unnamed);

    XMPExportOptions options = mXMPOptions;
    XMPJob job = XMPJobFor(inFiles);
    job.firstOutputTemporary = unnamed.empty() ? std::u16string() : unnamed.front();
    job.sourceXMP = mSourceXMP.Get();
    job.sourceTree = TakeStartedSourceTree(job.sourceXMP);
    job.options = options;

    SidecarFile sidecar = WriteXMPToOutputFile(job);
    mTrimmedSourceXMP.Set(job.sourceXMP);
    // Unless the user has chosen others in the meantime.
    mXMPOptions.compare_exchange_strong(options, job.options);
    return sidecar;
}

} // namespace Ortiva
