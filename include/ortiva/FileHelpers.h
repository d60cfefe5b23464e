#pragma once

#include <ortiva/Results.h>

#include <set>
#include <string>
#include <vector>

namespace SV {
class IVideoFrame;
}

/// Small services for an application's queue and file dialogs.
namespace Ortiva {

struct FileType
{
    std::u16string description;
    std::set<std::u16string> extensions; ///< in upper case, without a dot
};

/// The base path with each of the extensions, which have their dots, in place of its own.
/// The side-car extension ".xmpses" is added to the path's own instead.
ORTIVA_API std::vector<std::u16string>
GetOutputFilesFromBaseNameAndExtensions(std::u16string_view inBasePath,
                                        const std::vector<std::u16string>& inExtensions);

/// Appends the files that exist to outPresent, and answers whether that then holds any.
ORTIVA_API bool AnyFilePresentOnDisk(const std::vector<std::u16string>& inFiles,
                                     std::vector<std::u16string>& outPresent);

/// What the importers open, one entry for each description. They are asked once. For the UI thread only.
ORTIVA_API void GetSupportedImportFileTypes(std::vector<FileType>& outTypes);

/// Writes the frame as a TIFF file, which has no alpha channel, and returns when that is done.
/// Every failure is kResultNothingCreated.
ORTIVA_API Result SaveVideoFrame(const InterfaceRef<SV::IVideoFrame>& inFrame, std::u16string_view inPath);

} // namespace Ortiva
