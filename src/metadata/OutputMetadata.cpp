/*
 * Builds the packet for a job's first output in one run of the constructor, whose steps all work
 * on mMeta. The source's IDs and unwanted properties go first, then the technical properties and
 * file dates are set, and the result is merged beneath the XMP already in the output file.
 * Document stamps, timecodes and local dates follow, because they must act on the merged packet.
 * Steps run through Attempt may fail without stopping the rest, while an error in another step
 * leaves the constructor. MakeReduced afterwards picks a small packet out of the finished one.
 */
#include "OutputMetadata.h"

#include "StartTimecode.h"
#include "TechnicalProperties.h"
#include "XMPTrimming.h"

#include <host/media/Importer.h>
#include <host/media/PluginSupport.h>

namespace Ortiva {
namespace {

using tzacore::filesupport::File;
using VantrelXMP::TemplateActions;
using VantrelXMP::XMP_DateTime;

// Removed from the source's packet, named in the pantry rules, and copied into the reduced packet.
constexpr XMPName kIDs[] = {xmpMM::kDocumentID, xmpMM::kInstanceID};
constexpr XMPName kTimecodeFields[] = {xmpDM::kTimeValue, xmpDM::kTimeFormat};

/// Markers, ingredients and the pantry have options of their own, so the top-level template passes them by.
constexpr TemplateActions kTopLevelThinning{
    .clearUnnamedProperties = true, .addNewProperties = true, .replaceExistingProperties = true};
// addNewProperties stays off, so an entry gains nothing from the template that it did not have.
constexpr TemplateActions kPantryThinning{
    .clearUnnamedProperties = true, .replaceExistingProperties = true, .includeInternalProperties = true};

using FileDatePrecision = std::chrono::duration<std::int64_t, std::ratio<1, 100'000>>;

/// Nothing when there is no such file.
std::optional<TXMPMeta> ReadTemplate(std::u16string_view inPath)
{
    // A missing file gives nothing, but a damaged one raises from the parse, which Attempt in Thin
    // catches.
    const std::optional<std::string> text = File(inPath).Read();
    return text ? std::optional(TXMPMeta::ParseFromBuffer(*text)) : std::nullopt;
}

/// A job asks for all that its format can hold. The exporter leaves out a stream that the source lacks, and
/// answers zeros for it.
RQ::ExportStreams WrittenStreams(RQ::ExportStreams inAskedFor, const RQ::OutputSettings& inSettings)
{
    // Either a width or a frame rate is enough for video. A job that asks for both streams, with
    // zero width and rate and a sample rate of 48000, counts as audio only.
    return {.video = inAskedFor.video && (inSettings.width != 0 || !inSettings.frameRate.IsZero()),
            .audio = inAskedFor.audio && inSettings.sampleRate != 0};
}

InternalXMPProperties DescribeOutput(const XMPJob& inJob, const RQ::OutputSettings& inSettings)
{
    const RQ::ExportStreams streams = WrittenStreams(inJob.streams, inSettings);
    const bool isAudioOnly = streams.audio && !streams.video;
    // Audio alone has no frame rate of its own, so the source's is used. The start time is the
    // timecode base plus the in point: a base of one hour and an in point of 10 s give 1:00:10.
    return {.width = static_cast<std::int32_t>(inSettings.width),
            .height = static_cast<std::int32_t>(inSettings.height),
            .videoFrameRate = isAudioOnly ? inJob.sourceFrameRate : inSettings.frameRate,
            .pixelAspectRatio = inSettings.pixelAspectRatio,
            .fieldOrder = inSettings.fieldType,
            .sampleRate = inSettings.sampleRate,
            .sampleType = inSettings.sampleType,
            .channelType = inSettings.channelType,
            .exporterValue = inSettings.audioBitrate,
            .formatName = inJob.exporterModule->GetDisplayName(),
            .dropFrame = inJob.dropFrame,
            .hasVideo = streams.video,
            .hasAudio = streams.audio,
            .startTime = inJob.startTimecodeBase + inJob.inPoint};
}

void CopyTimecode(const TXMPMeta& inSource, const XMPName& inFrom, TXMPMeta& ioDestination,
                  const XMPName& inTo)
{
    for (const XMPName& field : kTimecodeFields) {
        // A field that the source lacks leaves the destination's field as it is.
        if (const auto text = inSource.GetStructField(inFrom, field))
            ioDestination.SetStructField(inTo, field, *text);
    }
}

/// A source packet that is refused, as damaged or as too large, costs the output all its XMP. The log says
/// why.
TXMPMeta ParseSource(const BinaryData& inPacket)
{
    try {
        return ParsePacket(inPacket);
    } catch (const VantrelXMP::XMP_Error& inError) {
        Zorrin::LogSourceXMPLeftOut(inError.what());
        throw;
    }
}

} // namespace

// The members are initialized in the order of their declaration, and DescribeOutput reads
// mSettings, so mSettings must stay declared before mProperties. A job without output settings
// gets default ones, and PropagateInternalProperties is told so by its flag.
OutputMetadata::OutputMetadata(const XMPJob& inJob, std::optional<TXMPMeta> inTrimmed)
    : mJob(inJob), mSettings(inJob.outputSettings.value_or(RQ::OutputSettings())),
      mProperties(DescribeOutput(inJob, mSettings)),
      mMeta(inTrimmed ? std::move(*inTrimmed) : ParseSource(inJob.sourceXMP))
{
    for (const XMPName& id : kIDs)
        mMeta.DeleteProperty(id);
    Thin();
    // After Thin, so that a template cannot clear the technical properties again.
    PropagateInternalProperties(mMeta, mJob.outputSettings.has_value(), mProperties);
    StampFileDates();
    Attempt([&] { MergeUnderFileXMP(); });
    StampNewDocument();
    if (mJob.previewRender)
        mMeta.SetProperty_Bool(xmpDM::kPreviewRenderOriginalHadNoAlpha, mJob.originalHadNoAlpha);
    // Looked up after the merge, so that a start timecode from the output file counts too.
    if (HasTimecode(mMeta, xmpDM::kStartTimecode)) {
        StampTimeScale();
        CopyTimecode(mMeta, xmpDM::kStartTimecode, mMeta, xmpDM::kAltTimecode);
    }
    // Comes last, to cover dates from the source, the file system and the file's own XMP alike.
    LocalizeDates();
}

TXMPMeta OutputMetadata::MakeReduced() const
{
    TXMPMeta reduced;
    for (const XMPName& id : kIDs) {
        // An ID that is missing or empty is left out rather than written as empty.
        if (const std::string text = mMeta.GetProperty(id).value_or(""); !text.empty())
            reduced.SetProperty(id, text);
    }
    for (const XMPName& timecode : {xmpDM::kStartTimecode, xmpDM::kAltTimecode})
        CopyTimecode(mMeta, timecode, reduced, timecode);
    PropagateInternalProperties(reduced, mJob.outputSettings.has_value(), mProperties);
    return reduced;
}

/// Each template is tried by itself: a damaged one must not publish what the user switched off.
void OutputMetadata::Thin()
{
    if (mJob.options & kXMPExportOptionDropIngredients)
        RemoveIngredientsAndPantry(mMeta);
    Attempt([&] { ApplyTopLevelTemplate(); });
    // Outside Attempt and after the template, so the markers go even when the template fails.
    if (!(mJob.options & kXMPExportOptionKeepMarkers))
        mMeta.DeleteProperty(xmpDM::kTracks);
    // Tested after the ingredients and pantry may have been removed, in which case there is
    // nothing left to thin.
    if (mMeta.DoesPropertyExist(xmpMM::kPantry))
        Attempt([&] { ApplyPantryTemplate(); });
}

void OutputMetadata::ApplyTopLevelTemplate()
{
    // Without a template file the properties stay unthinned.
    if (const std::optional<TXMPMeta> rules = ReadTemplate(mJob.topLevelTemplatePath))
        TXMPUtils::ApplyTemplate(mMeta, *rules, kTopLevelThinning);
}

void OutputMetadata::ApplyPantryTemplate()
{
    std::optional<TXMPMeta> rules = ReadTemplate(mJob.pantryTemplatePath);
    if (!rules)
        return;
    // Named without a value, so that each entry keeps its own.
    for (const XMPName& id : kIDs)
        rules->SetProperty(id, "");
    XMPDocOpsTemporal document = XMPDocOpsTemporal::OpenXMP(mMeta);
    // The thinning clears properties that the rules do not name, so the IDs must be in the rules
    // by now. Ingredients find their pantry entry by its instance ID.
    document.ApplyTemplateToPantry(*rules, kPantryThinning);
    document.PrepareForSave();
}

void OutputMetadata::StampFileDates()
{
    // A time that the file system does not give leaves the date as it was. Others are rounded down
    // to 10 microseconds: 12.3456789 s becomes 12.34567 s.
    const auto stamp = [&](const XMPName& inDate, std::optional<tzacore::filesupport::FileTime> inTime) {
        if (inTime)
            mMeta.SetProperty_Date(inDate,
                                   XMP_DateTime::FromTime(std::chrono::floor<FileDatePrecision>(*inTime)));
    };
    if (const File output(GetFirstOutputNow(mJob)); output.Exists()) {
        stamp(xmp::kCreateDate, output.Created());
        stamp(xmp::kModifyDate, output.Modified());
    }
}

/// What the exporter itself wrote about the file stands.
void OutputMetadata::MergeUnderFileXMP()
{
    // Parsed before mMeta is moved from, so that a file packet that does not parse leaves mMeta
    // whole.
    TXMPMeta merged = ParsePacket(Zorrin::ReadMetadataFromPath(GetFirstOutputNow(mJob)));
    TXMPUtils::AppendProperties(std::move(mMeta), merged);
    mMeta = std::move(merged);
    // Drops the alternate timecode of both packets. The constructor fills it again from the start
    // timecode, if there is one.
    for (const XMPName& field : kTimecodeFields)
        mMeta.DeleteStructField(xmpDM::kAltTimecode, field);
}

// Must follow the merge, which replaces mMeta and lets the file's properties stand over those
// already there.
void OutputMetadata::StampNewDocument()
{
    TXMPDocOps document = TXMPDocOps::OpenXMP(mMeta);
    document.BranchXMP();
    document.PrepareForSave();
}

void OutputMetadata::StampTimeScale()
{
    // The stream asked for decides here, not the one written. If video was asked for but the
    // settings have none, the rate is zero and both properties are deleted below.
    const FrameRate rate =
        mJob.streams.video
            ? mSettings.frameRate
            : tzamediatypes::GetFrameRateForTimeDisplay(TimeDisplay::k2997Drop, mSettings.frameRate);
    // No time base can be given for a zero rate, and values left from the source would describe
    // another file.
    if (rate.IsZero()) {
        mMeta.DeleteProperty(xmpDM::kStartTimeScale);
        mMeta.DeleteProperty(xmpDM::kStartTimeSampleSize);
        return;
    }
    const RQ::TDB_TimeRecord record = RQ::ConvertFrameRateToTDB(rate);
    mMeta.SetProperty(xmpDM::kStartTimeScale, std::to_string(record.scale));
    mMeta.SetProperty(xmpDM::kStartTimeSampleSize, std::to_string(record.sampleSize));
}

void OutputMetadata::LocalizeDates()
{
    for (const XMPName& property : {xmp::kCreateDate, xmp::kModifyDate}) {
        // A date that is absent stays absent. The conversion keeps the moment and changes the time
        // zone it is expressed in.
        if (const std::optional<XMP_DateTime> date = mMeta.GetProperty_Date(property))
            mMeta.SetProperty_Date(property, TXMPUtils::ConvertToLocalTime(*date));
    }
}

} // namespace Ortiva
