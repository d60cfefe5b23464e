#include "Sidecar.h"

#include "Text.h"
#include "XMPWriter.h"

#include <host/foundation/PathUtils.h>

namespace Ortiva {
namespace {

bool IsMobileFile(std::u16string_view inPath)
{
    const std::u16string extension = FoldCase(ZUL::PathUtils::GetExtensionPart(inPath));
    return extension == u".mp4" || extension == u".3gp";
}

} // namespace

std::optional<std::u16string> GetSidecarName(const std::vector<std::u16string>& inOutputs,
                                             XMPExportOptions inExportOptions, XMPFormatFlags inFormatFlags)
{
    // For an embed-only format, embedding itself is what makes the file.
    const bool wanted = (inExportOptions & kXMPExportOptionSidecar) || (inFormatFlags & kXMPFormatEmbedOnly);
    if (!wanted || inOutputs.empty() || (inFormatFlags & kXMPFormatNoXMP))
        return std::nullopt;

    const std::u16string& output =
        (inFormatFlags & kXMPFormatSidecarFromLastFile) ? inOutputs.back() : inOutputs.front();
    if ((inFormatFlags & kXMPFormatSidecarMP4Only) && !IsMobileFile(output))
        return std::nullopt;
    return GetSidecarPath(output);
}

} // namespace Ortiva
