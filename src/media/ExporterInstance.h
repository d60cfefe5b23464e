#pragma once

#include <ortiva/Types.h>

#include <host/media/ExporterManager.h>
#include <host/project/Sequence.h>

namespace Ortiva {

/// Raises ZUL::NullInterfaceException when the exporter host has not been started.
InterfaceRef<RQ::IExporterManager> CreateExporterManager();

/// A new exporter of inModule for inSequence, with its default parameters; empty when the host makes none.
InterfaceRef<RQ::IExporter> CreateExporterInstance(const InterfaceRef<CV::ISequence>& inSequence,
                                                   const RQ::IExporterModule& inModule);

} // namespace Ortiva
