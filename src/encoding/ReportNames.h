#pragma once

#include <ortiva/Types.h>

#include <host/media/ExporterModule.h>

/// The fixed names in job reports, which are read by machines and so never localized.
namespace Ortiva {

/// A module without a name of its own is "<file type>_<class ID>", both in hexadecimal.
std::string GetExportModuleName(const RQ::IExporterModule& inModule);

std::string_view GetFailureTypeName(Result inFailure);

} // namespace Ortiva
