#pragma once

#include <ortiva/Preset.h>

#include <host/media/ExporterModule.h>
#include <host/media/ExporterParams.h>

namespace Ortiva {

/// What is told about a job that has ended.
struct JobReport
{
    std::u16string_view clientName;
    InterfaceRef<RQ::IExporterModule> module;
    InterfaceRef<IPreset> preset;
    SV::ParamContainerRef exporterParams; ///< may be empty
    std::u16string_view outputPath;
    std::u16string_view inputFileType;
    Result result = ZUL::kResultOK;
};

/// Writes an "EncodeJob" record to the host's event service, if it has one that wants events.
/// A missing module or preset raises ZUL::NullInterfaceException and leaves the record unfinished.
void WriteJobReport(const JobReport& inReport);

} // namespace Ortiva
