/*
 * Works out the format that an exporter asks for by laying its answers over the format of a source
 * sequence. QueryMultiGroup fills a query with known values and merges the answer;
 * QueryOutputFormat does so for one multigroup, and QueryLargestOutputFormat for each in turn,
 * feeding what is known so far into the next query. Both take the source's frame away first, so
 * that a frame found by a query comes from the exporter.
 */
#include "OutputFormat.h"

#include <algorithm>

namespace Ortiva {
namespace {

/// The first multigroup with that ID; an index beyond them all when there is none.
std::uint32_t FindMultiGroupIndex(const RQ::IExporter& inExporter, std::u16string_view inID)
{
    const SV::ParamList groups = inExporter.GetParamContainer()->GetMultiGroups();
    const auto found =
        std::ranges::find(groups, inID, [](const auto& inGroup) { return inGroup->GetName(); });
    return static_cast<std::uint32_t>(found - groups.begin());
}

/// Lays the exporter's answer over inKnown. Nothing when the query fails.
std::optional<OutputFormat> QueryMultiGroup(const RQ::IExporter& inExporter, RQ::ExportStreams inStreams,
                                            std::u16string_view inID, const OutputFormat& inKnown)
{
    // Width, height and sample rate are not filled in beforehand, unlike the values that the
    // exporter may leave as they are.
    RQ::OutputSettings settings{.frameRate = inKnown.video.frameRate,
                                .pixelAspectRatio = inKnown.video.pixelAspectRatio,
                                .fieldType = inKnown.video.fieldType,
                                .channelType = inKnown.audio.channelType};
    if (ZUL::Failed(
            inExporter.QueryOutputSettings(inStreams, FindMultiGroupIndex(inExporter, inID), settings)))
        return std::nullopt;

    const ParamRect frame{.right = static_cast<std::int32_t>(settings.width),
                          .bottom = static_cast<std::int32_t>(settings.height)};
    // A sample rate of zero counts as no answer, and the known one stays.
    const FrameRate sampleRate(settings.sampleRate);
    return OutputFormat{
        .video = {settings.frameRate, frame, settings.pixelAspectRatio, settings.fieldType},
        .audio = {sampleRate.IsZero() ? inKnown.audio.sampleRate : sampleRate, settings.channelType}};
}

OutputFormat WithoutFrame(OutputFormat inFormat)
{
    inFormat.video.frameRect = {};
    return inFormat;
}

/// A multigroup that is no wider contributes everything but its frame.
OutputFormat KeepWiderFrame(const OutputFormat& inSoFar, OutputFormat inNext)
{
    // Width alone decides, and on a tie the earlier frame stays. After 1280x720, a frame of
    // 1080x1920 is dropped, but the frame rate, field type and audio of its multigroup are taken.
    // The pixel aspect ratio stays with the frame it belongs to.
    if (inNext.video.frameRect.Width() <= inSoFar.video.frameRect.Width()) {
        inNext.video.frameRect = inSoFar.video.frameRect;
        inNext.video.pixelAspectRatio = inSoFar.video.pixelAspectRatio;
    }
    return inNext;
}

} // namespace

OutputFormat FormatOf(const CV::ISequence& inSequence)
{
    return {.video = {inSequence.GetVideoFrameRate(), inSequence.GetVideoFrameRect(),
                      inSequence.GetPixelAspectRatio(), inSequence.GetFieldType()},
            .audio = {inSequence.GetAudioFrameRate(), inSequence.GetAudioChannelType()}};
}

std::optional<std::u16string> GetMultiGroupID(const RQ::IExporter& inExporter, std::uint32_t inIndex)
{
    const SV::ParamList groups = inExporter.GetParamContainer()->GetMultiGroups();
    return inIndex < groups.size() ? std::optional(groups[inIndex]->GetName()) : std::nullopt;
}

OutputFormat QueryOutputFormat(const RQ::IExporter& inExporter, RQ::ExportStreams inStreams,
                               std::uint32_t inMultiGroupIndex, const CV::ISequence& inSource)
{
    const OutputFormat unanswered = WithoutFrame(FormatOf(inSource));
    const auto id = GetMultiGroupID(inExporter, inMultiGroupIndex);
    // The index is turned into an ID, which QueryMultiGroup looks up again; an index out of range
    // gives no ID and causes no query.
    return id ? QueryMultiGroup(inExporter, inStreams, *id, unanswered).value_or(unanswered) : unanswered;
}

OutputFormat QueryLargestOutputFormat(const RQ::IExporter& inExporter, RQ::ExportStreams inStreams,
                                      const CV::ISequence& inSource)
{
    const OutputFormat source = FormatOf(inSource);
    std::optional<OutputFormat> largest;
    for (const auto& group : inExporter.GetParamContainer()->GetMultiGroups()) {
        // Until a multigroup answers, the frame so far is empty, so the first answer wider than 0
        // wins.
        const OutputFormat soFar = largest.value_or(WithoutFrame(source));
        // A multigroup whose query fails is passed over and leaves the result so far untouched.
        if (const auto answer = QueryMultiGroup(inExporter, inStreams, group->GetName(), soFar))
            largest = KeepWiderFrame(soFar, *answer);
    }
    return largest.value_or(source);
}

} // namespace Ortiva
