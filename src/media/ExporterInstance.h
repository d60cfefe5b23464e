#pragma once

#include <ortiva/Types.h>

#include <host/media/Exporter.h>
#include <host/project/Sequence.h>

namespace Ortiva {

/// A new instance of the module with that file type and class ID, for exporting the sequence.
/// Empty when the host makes none.
InterfaceRef<RQ::IExporter> CreateExporterForSequence(const InterfaceRef<CV::ISequence>& inSequence,
                                                      std::uint32_t inFileType, std::uint32_t inClassID);

} // namespace Ortiva
