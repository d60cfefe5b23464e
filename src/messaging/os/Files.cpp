#include "os/Files.h"

#include "os/Crypto.h"
#include "os/Descriptor.h"

#include <filesystem>

#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace TqObjects::os {
namespace {

bool visitEntry(const fs::directory_entry& inEntry, const DirectoryVisitor& inVisitor, int inDepth)
{
    const TqString path = inEntry.path().native();
    std::error_code error;
    if (!fs::is_directory(inEntry.symlink_status(error)))
        return inVisitor.onFile(path);
    if (!inVisitor.onFolder(path))
        return false;
    return inDepth == 0 || walkDirectory(path, inVisitor, inDepth == kAnyDepth ? kAnyDepth : inDepth - 1);
}

} // namespace

TqString folderOf(const TqString& inPath)
{
    const std::size_t separator = inPath.view().rfind(getPathSeparator());
    return separator == std::string_view::npos ? std::string_view() : inPath.view().substr(0, separator);
}

bool fileExists(const TqString& inPath)
{
    std::error_code error;
    return fs::exists(inPath.view(), error);
}

bool isSameFile(const TqString& inFirst, const TqString& inSecond)
{
    std::error_code error;
    return fs::equivalent(inFirst.view(), inSecond.view(), error);
}

bool makeDirectory(const TqString& inPath)
{
    std::error_code error;
    fs::create_directories(inPath.view(), error);
    return fs::is_directory(inPath.view(), error);
}

bool removeDirectory(const TqString& inPath)
{
    return rmdir(inPath.c_str()) == 0;
}

bool deleteFile(const TqString& inPath)
{
    return unlink(inPath.c_str()) == 0;
}

bool writeFile(const TqString& inPath, const TqString& inText)
{
    constexpr unsigned kOrdinaryMode = 0666;
    const TqString temporaryPath = concat(inPath, '.', makeRandomId());
    const Descriptor file(temporaryPath, O_WRONLY | O_CREAT | O_EXCL, kOrdinaryMode);
    if (!file.isOpen())
        return false;
    if (file.writeAt(0, std::as_bytes(std::span(inText.view()))) && fsync(file.number()) == 0 &&
        rename(temporaryPath.c_str(), inPath.c_str()) == 0)
        return true;
    deleteFile(temporaryPath);
    return false;
}

bool walkDirectory(const TqString& inFolder, const DirectoryVisitor& inVisitor, int inDepth)
{
    std::error_code error;
    for (fs::directory_iterator entry(inFolder.view(), error), end; entry != end; entry.increment(error)) {
        if (!visitEntry(*entry, inVisitor, inDepth))
            return false;
    }
    return !error;
}

bool createShortcut(const TqString& inPath, const TqString& inTarget)
{
    const TqString link = concat(inPath, ".LNK");
    std::error_code error;
    if (fs::is_symlink(link.view(), error))
        deleteFile(link);
    return symlink(inTarget.c_str(), link.c_str()) == 0;
}

TqString resolveShortcut(const TqString& inPath)
{
    std::error_code error;
    const fs::path target = fs::read_symlink(inPath.view(), error);
    return error ? inPath : TqString((fs::path(inPath.view()).parent_path() / target).native());
}

} // namespace TqObjects::os
