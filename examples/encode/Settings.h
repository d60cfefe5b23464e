#pragma once

#include "Options.h"
#include "Source.h"

#include <ortiva/Encoder.h>

/// An encoder for the source, with the module that the output's extension names, the preset, and then the
/// other options. Raises Failure for whatever cannot be applied.
Ortiva::InterfaceRef<Ortiva::IEncoder> CreateEncoder(const Source& inSource, const Options& inOptions);

void SavePreset(Ortiva::IEncoder& inEncoder, const std::u16string& inPath);
