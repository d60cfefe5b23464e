// The scan ends on any file, and no text that it answers reaches past its quotes or its tag.

#include "PresetFileHeader.h"

#include "support/Host.h"

extern "C" int LLVMFuzzerTestOneInput(const char* inBytes, std::size_t inSize)
{
    using namespace Testing;
    static const Sandbox sandbox;

    Ortiva::PresetFileHeader header;
    Ortiva::ReadPresetFileHeader(header, Wide(WriteFile(WorkPath("input.vpr"), {inBytes, inSize})));

    const std::u16string texts = header.writerFormatName + header.presetName + header.headerComments;
    if (texts.find_first_of(u"\">") != std::u16string::npos)
        std::abort();
    return 0;
}
