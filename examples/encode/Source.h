#pragma once

#include <ortiva/MediaHelpers.h>

struct Source
{
    Ortiva::InterfaceRef<CV::ISequence> sequence;
    Ortiva::BinaryData xmp;
    bool isDropFrame = false;
};

/// Raises Failure, with the library's explanation, for a source that cannot be imported.
Source OpenSource(const std::u16string& inPath);

void PrintSummary(const Source& inSource);
