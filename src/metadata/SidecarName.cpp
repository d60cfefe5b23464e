/*
 * Decides from the export options and format flags whether a sidecar is owed, and derives its path
 * from the first or last output.
 */
#include "SidecarName.h"

#include "Text.h"

#include <host/foundation/PathUtils.h>

namespace Ortiva {
namespace {

bool IsMobileFile(std::u16string_view inPath)
{
    // Folded, so that ".MP4" matches as well.
    const std::u16string extension = FoldCase(ZUL::PathUtils::GetExtensionPart(inPath));
    return extension == u".mp4" || extension == u".3gp";
}

} // namespace

std::optional<SidecarName> GetSidecarName(const std::vector<std::u16string>& inOutputs,
                                          XMPExportOptions inExportOptions, XMPFormatFlags inFormatFlags)
{
    const bool isEmbedOnly = (inFormatFlags & kXMPFormatEmbedOnly) != 0;
    const bool wanted = (inExportOptions & kXMPExportOptionSidecar) || isEmbedOnly;
    // kXMPFormatNoXMP overrides both reasons for a sidecar. The test for an empty list must come
    // before front() and back() below.
    if (!wanted || inOutputs.empty() || (inFormatFlags & kXMPFormatNoXMP))
        return std::nullopt;

    const std::u16string& output =
        (inFormatFlags & kXMPFormatSidecarFromLastFile) ? inOutputs.back() : inOutputs.front();
    if ((inFormatFlags & kXMPFormatSidecarMP4Only) && !IsMobileFile(output))
        return std::nullopt;
    // An output "clip.mp4" gives "clip.xmp".
    return SidecarName{ZUL::PathUtils::ReplaceExtension(output, u".xmp"), isEmbedOnly};
}

} // namespace Ortiva
