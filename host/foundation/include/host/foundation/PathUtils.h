#pragma once

#include <string>
#include <string_view>

namespace ZUL::PathUtils {

/// Joined without anything between them, the parts give the path again.
struct PathParts
{
    std::u16string folder; ///< with its trailing separator
    std::u16string name;
    std::u16string extension; ///< with its dot
};

PathParts SplitPath(std::u16string_view inPath);
std::u16string MakePath(const PathParts& inParts);

/// From the file name's last dot on, also where that is its first character: ".mp4" gives ".mp4".
std::u16string GetExtensionPart(std::u16string_view inPath);

/// inExtension has its dot.
std::u16string ReplaceExtension(std::u16string_view inPath, std::u16string_view inExtension);

/// One spelling for each file: absolute, without ".", ".." or a trailing separator, and with the symbolic
/// links of its existing part resolved.
std::u16string ToNormalizedPath(std::u16string_view inPath);

bool ExistsOnDisk(std::u16string_view inPath);

/// True when both exist and are one file, by whatever links.
bool IsSameFile(std::u16string_view inFirst, std::u16string_view inSecond);

/// Ends in a separator.
std::u16string GetTempDirectory();

/// inPath itself when nothing has that name, else the first free one of name_1, name_2 and so on.
std::u16string MakeUniqueFilename(std::u16string_view inPath);

namespace Win {

/// Removes the long-path prefix \\?\ that a path from a Windows host may carry.
std::u16string StripUNC(std::u16string_view inPath);

} // namespace Win
} // namespace ZUL::PathUtils
