#pragma once

#include "export/ModuleInfo.h"
#include "export/SourceTraits.h"

#include <host/media/ExporterParams.h>

namespace RQ {

inline constexpr std::u16string_view kVideoGroup = u"VNTLVideoGroup";
inline constexpr std::u16string_view kAudioGroup = u"VNTLAudioGroup";

/// The module's parameters, with the values that keep the source's format as far as the module can.
/// Which parameters there are depends on the module alone, so that a preset loses none to a silent source.
SV::ParamContainerRef MakeDefaultParams(const ModuleInfo& inModule, const SourceTraits& inSource);

} // namespace RQ
