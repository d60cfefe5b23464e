#pragma once

#include <host/media/ExporterParams.h>

/// For the owners of parameter trees: building one, and taking in values that may come from anywhere.
namespace SV {

/// Appends a parameter, or a group when there is no value, with the localized text of inNameKey.
ZUL::InterfaceRef<IMutableExporterParam> AddParam(const ParamContainerRef& inParent, std::u16string_view inID,
                                                  std::string_view inNameKey, ParamValue inValue = {});

ParamContainerRef MakeParamContainer();

/// Gives each entry of ioParams the value and the switch of its namesake in inValues, at whatever depth.
/// An entry stays as it is when the value is of another type, or outside its range or, where it has no range,
/// its popup items.
void CopyParamValues(const IExporterParamContainer& inValues, IExporterParamContainer& ioParams);

/// Gives each entry of ioParams the value of its namesake in inCorrect, and answers those that this changed.
ParamList CorrectParamValues(const IExporterParamContainer& inCorrect, IExporterParamContainer& ioParams);

} // namespace SV
