#pragma once

#include "Options.h"

#include <ortiva/Encoder.h>

/// Raises a usage Failure, before anything is written, when the job would write over a file that it reads:
/// the source, the preset or the cue point file as the output, its XMP sidecar or the saved preset. Files are
/// compared as files, so that a link to one, or another spelling of its name, is caught too. A saved preset
/// is also refused at the output's name.
void RefuseToWriteInputs(const Ortiva::IEncoder& inEncoder, const Options& inOptions);
