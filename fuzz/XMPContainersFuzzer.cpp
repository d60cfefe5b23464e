// Any bytes as a media file whose XMP is read and then replaced.

#include "support/Sandbox.h"

#include <host/xmp/Files.h>

#include <cstdlib>

using namespace VantrelXMP;

namespace {

void Read(const std::filesystem::path& inPath)
{
    try {
        if (TXMPFiles file; file.OpenFile(inPath.u16string(), OpenMode::kRead))
            file.GetXMP();
    } catch (const XMP_Error&) {
    }
}

/// False when the file does not open or the write is refused.
bool Write(const std::filesystem::path& inPath, const TXMPMeta& inMeta, OpenMode inMode)
{
    try {
        TXMPFiles file;
        if (!file.OpenFile(inPath.u16string(), inMode))
            return false;
        file.PutXMP(inMeta);
        file.CloseFile();
        return true;
    } catch (const XMP_Error&) {
        return false;
    }
}

bool Holds(const std::filesystem::path& inPath, const TXMPMeta& inMeta)
{
    TXMPFiles file;
    return file.OpenFile(inPath.u16string(), OpenMode::kRead) &&
           file.GetXMP().value().SerializeToBuffer() == inMeta.SerializeToBuffer();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const char* inBytes, std::size_t inSize)
{
    static const Testing::Sandbox sandbox;
    const std::string_view bytes(inBytes, inSize);
    TXMPMeta meta;
    meta.SetProperty(dc::kFormat, "new");

    for (const OpenMode mode : {OpenMode::kUpdate, OpenMode::kUpdateAndOptimizeLayout}) {
        const std::filesystem::path path = Testing::WriteFile(Testing::WorkPath("media"), bytes);
        Read(path);
        // A write either takes effect or changes nothing.
        if (Write(path, meta, mode) ? !Holds(path, meta) : Testing::ReadFile(path) != bytes)
            std::abort();
        std::filesystem::remove(path);
    }
    return 0;
}
