/*
 * Derives the output paths of an export from a base path and a list of extensions, and tells which
 * paths of a list already exist.
 */
#include <ortiva/FileHelpers.h>

#include <host/foundation/PathUtils.h>

#include <algorithm>
#include <iterator>

namespace Ortiva {

using namespace ZUL::PathUtils;

std::vector<std::u16string>
GetOutputFilesFromBaseNameAndExtensions(std::u16string_view inBasePath,
                                        const std::vector<std::u16string>& inExtensions)
{
    constexpr std::u16string_view kSideCarExtension = u".xmpses";

    std::vector<std::u16string> files;
    for (const std::u16string& entry : inExtensions) {
        const std::u16string extension = GetExtensionPart(entry);
        // The side-car extension is added after the base's own: for a.mp4, .xmpses gives
        // a.mp4.xmpses, while .wav gives a.wav.
        files.push_back(extension == kSideCarExtension ? std::u16string(inBasePath) + extension
                                                       : ReplaceExtension(inBasePath, extension));
    }
    return files;
}

bool AnyFilePresentOnDisk(const std::vector<std::u16string>& inFiles, std::vector<std::u16string>& outPresent)
{
    // Matches are appended to what outPresent already holds, and the answer covers the whole list.
    std::ranges::copy_if(inFiles, std::back_inserter(outPresent), ExistsOnDisk);
    return !outPresent.empty();
}

} // namespace Ortiva
