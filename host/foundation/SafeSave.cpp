#include <host/foundation/SafeSave.h>

#include "System.h"

#include <host/foundation/Guid.h>
#include <host/foundation/PathUtils.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tzacore::filesupport {
namespace {

using system::LastError;
using system::NativePath;

constexpr mode_t kNewFileMode = 0666;
/// Each failure is another process taking a fresh file for an abandoned one, which is rare.
constexpr int kTemporaryAttempts = 8;

/// ".", a UUID and ".tmp": the names that SafeSave gives, and so the only ones that it removes.
bool IsTemporaryName(std::string_view inName)
{
    constexpr std::string_view kSuffix = ".tmp";
    return inName.starts_with('.') && inName.ends_with(kSuffix) &&
           utility::Guid::Parse(inName.substr(1, inName.size() - 1 - kSuffix.size()));
}

bool IsSameFile(const struct stat& inFirst, const struct stat& inSecond)
{
    return inFirst.st_dev == inSecond.st_dev && inFirst.st_ino == inSecond.st_ino;
}

/// Removes one temporary file when no SafeSave holds its lock. The lock is kept until the name is gone, so
/// that a SafeSave that made the file and waits for the lock sees that it lost it.
void RemoveIfAbandoned(int inFolder, const char* inName)
{
    const int descriptor = openat(inFolder, inName, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return;
    struct stat opened
    {};
    struct stat named
    {};
    if (flock(descriptor, LOCK_EX | LOCK_NB) == 0 && fstat(descriptor, &opened) == 0 &&
        S_ISREG(opened.st_mode) && fstatat(inFolder, inName, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        IsSameFile(opened, named))
        unlinkat(inFolder, inName, 0);
    close(descriptor);
}

std::error_code FlushToDisk(const std::string& inPath)
{
    const int descriptor = open(inPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return LastError();
    const std::error_code error = fdatasync(descriptor) == 0 ? std::error_code() : LastError();
    close(descriptor);
    return error;
}

/// A link that gives way keeps no permissions to pass on: only a regular file's count.
void CopyPermissions(const std::string& inFrom, const std::string& inTo, LinkRule inLinks)
{
    struct stat status
    {};
    const int found =
        inLinks == LinkRule::kFollowLink ? stat(inFrom.c_str(), &status) : lstat(inFrom.c_str(), &status);
    if (found == 0 && S_ISREG(status.st_mode))
        chmod(inTo.c_str(), status.st_mode & ACCESSPERMS);
}

/// Renames without replacing. Where the file system has no such rename, a hard link does the same in one
/// call.
std::error_code RenameIfFree(const std::string& inFrom, const std::string& inTo)
{
    if (renameat2(AT_FDCWD, inFrom.c_str(), AT_FDCWD, inTo.c_str(), RENAME_NOREPLACE) == 0)
        return {};
    if (errno != EINVAL && errno != ENOSYS)
        return LastError();
    if (link(inFrom.c_str(), inTo.c_str()) != 0)
        return LastError();
    unlink(inFrom.c_str());
    return {};
}

File TargetOf(const File& inTarget, LinkRule inLinks)
{
    if (inLinks == LinkRule::kFollowLink && inTarget.Exists())
        return File(ZUL::PathUtils::ToNormalizedPath(inTarget.FullPath()));
    return inTarget;
}

} // namespace

SafeSave::SafeSave(const File& inTarget, SaveRules inRules)
    : mTarget(TargetOf(inTarget, inRules.links)), mRules(inRules)
{
    RemoveAbandonedTemporaries(mTarget.Parent());
    MakeTemporary();
}

SafeSave::~SafeSave()
{
    mTemp.Delete();
    if (mLock >= 0)
        close(mLock);
}

/// Made and locked before anybody writes it. Between the two, a SafeSave in another process may take the file
/// for an abandoned one and remove it; the name is then tried again.
void SafeSave::MakeTemporary()
{
    for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
        // Not made from the target's name, which may be as long as a name can be.
        mTemp = File(mTarget.Parent(), u'.' + utility::Guid::CreateUnique().AsString() + u".tmp");
        const std::string path = NativePath(mTemp.FullPath());
        const int descriptor =
            open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kNewFileMode);
        if (descriptor < 0) {
            mTempError =
                path.empty() ? std::make_error_code(std::errc::no_such_file_or_directory) : LastError();
            if (mTempError != std::errc::file_exists)
                return;
            continue;
        }
        struct stat opened
        {};
        struct stat named
        {};
        while (flock(descriptor, LOCK_EX) != 0 && errno == EINTR) {
        }
        if (fstat(descriptor, &opened) == 0 && lstat(path.c_str(), &named) == 0 &&
            IsSameFile(opened, named)) {
            mLock = descriptor;
            mTempError.clear();
            return;
        }
        close(descriptor);
        mTempError = std::make_error_code(std::errc::no_such_file_or_directory);
    }
}

std::error_code SafeSave::CheckTarget() const
{
    const std::string target = NativePath(mTarget.FullPath());
    if (target.empty())
        return std::make_error_code(std::errc::no_such_file_or_directory);

    struct stat status
    {};
    const bool isFollowed = mRules.links == LinkRule::kFollowLink;
    if ((isFollowed ? stat(target.c_str(), &status) : lstat(target.c_str(), &status)) != 0)
        return errno == ENOENT ? std::error_code() : LastError();
    if (mRules.existing == ExistingRule::kKeep)
        return std::make_error_code(std::errc::file_exists);
    if (S_ISLNK(status.st_mode))
        return {};
    if (!S_ISREG(status.st_mode))
        return std::make_error_code(S_ISDIR(status.st_mode) ? std::errc::is_a_directory
                                                            : std::errc::invalid_argument);
    return faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) == 0 ? std::error_code() : LastError();
}

std::error_code SafeSave::Commit()
{
    if (mLock < 0)
        return mTempError;
    const std::string target = NativePath(mTarget.FullPath());
    const std::string temp = NativePath(mTemp.FullPath());
    if (const std::error_code error = CheckTarget())
        return error;
    if (const std::error_code error = FlushToDisk(temp))
        return error;
    if (mRules.existing == ExistingRule::kKeep) {
        if (const std::error_code error = RenameIfFree(temp, target))
            return error;
    } else {
        CopyPermissions(target, temp, mRules.links);
        if (std::rename(temp.c_str(), target.c_str()) != 0)
            return LastError();
    }
    // From the descriptor: the name may already hold the file of another save.
    mWritten = system::VersionAt(mLock, "", AT_EMPTY_PATH);
    return {};
}

FolderLock::FolderLock(const Dir& inFolder)
{
    const std::string path = NativePath(inFolder.FullPath());
    mDescriptor = path.empty() ? -1 : open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    while (mDescriptor >= 0 && flock(mDescriptor, LOCK_EX) != 0 && errno == EINTR) {
    }
}

FolderLock::~FolderLock()
{
    if (mDescriptor >= 0)
        close(mDescriptor);
}

void RemoveAbandonedTemporaries(const Dir& inFolder)
{
    const std::string path = NativePath(inFolder.FullPath());
    const std::unique_ptr<DIR, int (*)(DIR*)> folder(path.empty() ? nullptr : opendir(path.c_str()),
                                                     closedir);
    if (!folder)
        return;
    while (const dirent* entry = readdir(folder.get())) {
        if (IsTemporaryName(entry->d_name))
            RemoveIfAbandoned(dirfd(folder.get()), entry->d_name);
    }
}

bool IsDiskFull(std::error_code inError)
{
    return inError == std::errc::no_space_on_device || inError == std::errc::file_too_large ||
           inError == std::error_condition(EDQUOT, std::generic_category());
}

} // namespace tzacore::filesupport
