#pragma once

#include <ortiva/Types.h>

#include <host/media/Exporter.h>
#include <host/project/Sequence.h>

#include <optional>

namespace Ortiva {

/// The format of a sequence, or the one that a filtered sequence must have to suit an exporter.
struct OutputFormat
{
    CV::VideoFormat video; ///< its frame is empty for an output without a picture
    CV::AudioFormat audio;
};

OutputFormat FormatOf(const CV::ISequence& inSequence);

/// Nothing for an index beyond the exporter's multigroups.
std::optional<std::u16string> GetMultiGroupID(const RQ::IExporter& inExporter, std::uint32_t inIndex);

/// What one multigroup asks for. The source's values stand wherever the exporter does not say; after a failed
/// query, or for an index beyond the multigroups, the frame is empty.
OutputFormat QueryOutputFormat(const RQ::IExporter& inExporter, RQ::ExportStreams inStreams,
                               std::uint32_t inMultiGroupIndex, const CV::ISequence& inSource);

/// The widest frame that any multigroup asks for, so that no output is scaled up from a smaller one.
/// The source's own format when none answers.
OutputFormat QueryLargestOutputFormat(const RQ::IExporter& inExporter, RQ::ExportStreams inStreams,
                                      const CV::ISequence& inSource);

} // namespace Ortiva
