#pragma once

#include "export/ModuleInfo.h"
#include "export/SourceTraits.h"

#include <host/media/Exporter.h>

/// From a module's parameters to the codec layer's settings, and from those to what the user is told.
namespace RQ {

inline constexpr std::int32_t kBitsPerKilobit = 1000;

/// The container, the streams and their formats and qualities, as near to the parameters as the codecs allow.
/// inParams has every parameter of the module, each within its range.
Codec::ExportSettings ReadOutputFormat(const ModuleInfo& inModule, const SourceTraits& inSource,
                                       const SV::IExporterParamContainer& inParams, ExportStreams inStreams,
                                       std::u16string_view inPath);

/// See IExporter::QueryOutputSettings.
void DescribeOutputFormat(OutputKind inKind, const Codec::ExportSettings& inFormat,
                          OutputSettings& ioSettings);

ExportSummary SummarizeOutputFormat(OutputKind inKind, const Codec::ExportSettings& inFormat);

} // namespace RQ
