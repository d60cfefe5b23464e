/*
 * Takes paths apart, puts them together and compares them. SplitPath and MakePath are inverses,
 * and the functions that change an extension or number a file name are built on them. The other
 * functions ask the disk, and treat an error as "no" or fall back to a plainer answer.
 */
#include <host/foundation/PathUtils.h>

#include "System.h"

#include <host/foundation/Strings.h>

#include <filesystem>

namespace fs = std::filesystem;
using tzacore::filesupport::Dir;
using tzacore::system::NativePath;
using tzacore::utility::UTF8to16;

namespace ZUL::PathUtils {

PathParts SplitPath(std::u16string_view inPath)
{
    // Without a slash, rfind's npos plus 1 is 0, so the folder is empty. "/a/b.tar.gz" splits into
    // "/a/", "b.tar" and ".gz"; ".profile" is all extension.
    const std::u16string_view folder = inPath.substr(0, inPath.rfind(u'/') + 1);
    const std::u16string_view file = inPath.substr(folder.size());
    const std::u16string_view name = file.substr(0, file.rfind(u'.'));
    return {std::u16string(folder), std::u16string(name), std::u16string(file.substr(name.size()))};
}

std::u16string MakePath(const PathParts& inParts)
{
    return inParts.folder + inParts.name + inParts.extension;
}

std::u16string GetExtensionPart(std::u16string_view inPath)
{
    return SplitPath(inPath).extension;
}

std::u16string ReplaceExtension(std::u16string_view inPath, std::u16string_view inExtension)
{
    PathParts parts = SplitPath(inPath);
    // The new extension needs its own dot, since nothing adds one.
    parts.extension = inExtension;
    return MakePath(parts);
}

std::u16string ToNormalizedPath(std::u16string_view inPath)
{
    const fs::path absolute = NativePath(Dir(inPath).FullPath());
    std::error_code error;
    // Resolves links in the part of the path that exists and tidies the rest by its text alone.
    // After an error the whole path is only tidied.
    const fs::path resolved = fs::weakly_canonical(absolute, error);
    return Dir(UTF8to16((error ? absolute.lexically_normal() : resolved).native())).FullPath();
}

bool ExistsOnDisk(std::u16string_view inPath)
{
    std::error_code ignored;
    // Follows links, so a link to nothing counts as missing.
    return fs::exists(NativePath(inPath), ignored);
}

bool IsSameFile(std::u16string_view inFirst, std::u16string_view inSecond)
{
    std::error_code ignored;
    return fs::equivalent(NativePath(inFirst), NativePath(inSecond), ignored);
}

std::u16string GetTempDirectory()
{
    const Dir named(UTF8to16(tzacore::system::Environment("TMPDIR")));
    return (named.Exists() ? named.FullPath() : u"/tmp") + u'/';
}

std::u16string MakeUniqueFilename(std::u16string_view inPath)
{
    const PathParts parts = SplitPath(inPath);
    std::u16string path(inPath);
    // Tries "a.txt", then "a_1.txt", "a_2.txt" and so on. Nothing is created, so the name is not
    // reserved.
    for (int number = 1; ExistsOnDisk(path); ++number)
        path = MakePath(
            {parts.folder, parts.name + u'_' + tzacore::utility::NumberToString(number), parts.extension});
    return path;
}

std::u16string Win::StripUNC(std::u16string_view inPath)
{
    constexpr std::u16string_view kPrefix = uR"(\\?\)";
    return std::u16string(inPath.substr(inPath.starts_with(kPrefix) ? kPrefix.size() : 0));
}

} // namespace ZUL::PathUtils
