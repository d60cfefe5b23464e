#include "SafeWrite.h"

#include <cerrno>
#include <cstdio>
#include <string>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace Lodo {
namespace {

constexpr mode_t kNewFileMode = 0644;
constexpr std::string_view kSuffix = ".tmp";
/// Each failure is another process that took the same random name, which is rare.
constexpr int kAttempts = 8;

/// "." + the file's name + "." + 16 hexadecimal digits + ".tmp": the only names that are swept.
std::string TemporaryPrefix(const fs::path& inPath)
{
    return '.' + inPath.filename().string() + '.';
}

bool IsTemporaryOf(const std::string& inPrefix, std::string_view inName)
{
    constexpr std::size_t kDigits = 16;
    return inName.size() == inPrefix.size() + kDigits + kSuffix.size() && inName.starts_with(inPrefix) &&
           inName.ends_with(kSuffix);
}

/// The temporaries that a killed writer left: whoever writes one holds its lock.
void RemoveAbandoned(const fs::path& inPath)
{
    const std::string prefix = TemporaryPrefix(inPath);
    DIR* const folder = opendir(inPath.parent_path().c_str());
    if (!folder)
        return;
    while (const dirent* entry = readdir(folder)) {
        if (!IsTemporaryOf(prefix, entry->d_name))
            continue;
        const int file = openat(dirfd(folder), entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (file >= 0 && flock(file, LOCK_EX | LOCK_NB) == 0)
            unlinkat(dirfd(folder), entry->d_name, 0);
        if (file >= 0)
            close(file);
    }
    closedir(folder);
}

/// A sweeper may take the file for abandoned between its making and its lock; another name is then tried.
bool IsStillNamedOnceLocked(int inFile, const fs::path& inPath)
{
    struct stat opened = {};
    struct stat named = {};
    if (flock(inFile, LOCK_EX) == 0 && fstat(inFile, &opened) == 0 && lstat(inPath.c_str(), &named) == 0 &&
        opened.st_dev == named.st_dev && opened.st_ino == named.st_ino)
        return true;
    close(inFile);
    return false;
}

/// Opens a new file of our own, locked, or -1.
int MakeTemporary(const fs::path& inPath, fs::path& outTemporary)
{
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        unsigned long long random = 0;
        if (getrandom(&random, sizeof random, 0) != sizeof random)
            return -1;
        char digits[17];
        std::snprintf(digits, sizeof digits, "%016llx", random);
        outTemporary = inPath.parent_path() / (TemporaryPrefix(inPath) + digits + std::string(kSuffix));
        const int file =
            open(outTemporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kNewFileMode);
        if (file < 0 && errno != EEXIST)
            return -1;
        if (file >= 0 && IsStillNamedOnceLocked(file, outTemporary))
            return file;
    }
    return -1;
}

bool WriteAll(int inFile, std::string_view inText)
{
    while (!inText.empty()) {
        const ssize_t written = TEMP_FAILURE_RETRY(write(inFile, inText.data(), inText.size()));
        if (written <= 0)
            return false;
        inText.remove_prefix(static_cast<std::size_t>(written));
    }
    return fdatasync(inFile) == 0;
}

/// A link that gives way keeps no permissions to pass on.
void TakePermissionsOf(const fs::path& inFormer, int inFile)
{
    struct stat status = {};
    if (lstat(inFormer.c_str(), &status) == 0 && S_ISREG(status.st_mode))
        fchmod(inFile, status.st_mode & ACCESSPERMS);
}

} // namespace

bool ReplaceFile(const fs::path& inPath, std::string_view inText)
{
    std::error_code error;
    fs::create_directories(inPath.parent_path(), error);
    RemoveAbandoned(inPath);
    fs::path temporary;
    const int file = MakeTemporary(inPath, temporary);
    if (file < 0)
        return false;
    TakePermissionsOf(inPath, file);
    // The rename replaces whatever stands at the name, a link included, and follows nothing.
    const bool isReplaced = WriteAll(file, inText) && rename(temporary.c_str(), inPath.c_str()) == 0;
    if (!isReplaced)
        unlink(temporary.c_str());
    close(file);
    return isReplaced;
}

} // namespace Lodo
