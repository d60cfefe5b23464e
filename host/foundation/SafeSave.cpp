#include <host/foundation/SafeSave.h>

#include "System.h"

#include <host/foundation/Guid.h>
#include <host/foundation/PathUtils.h>
#include <host/foundation/Strings.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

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

bool IsSameFile(const struct stat& inFirst, const struct stat& inSecond)
{
    return inFirst.st_dev == inSecond.st_dev && inFirst.st_ino == inSecond.st_ino;
}

/// The temporary files that the SafeSaves of this process hold locked, each with the place where its holder
/// keeps the lock. A save whose target is one of them puts a new file at that name; the holder then takes
/// that file's lock in place of its own, so the name stays locked until it is named.
class HeldTemporaries
{
public:
    /// Notes that *inLock, an open descriptor, holds a temporary file's lock.
    static void Hold(int* inLock)
    {
        struct stat status
        {};
        if (fstat(*inLock, &status) != 0)
            return;
        const std::lock_guard lock(Get().mMutex);
        Get().mHeld.push_back({inLock, status});
    }

    /// Forgets *ioLock and answers it, for its holder to close; -1 when it has none.
    static int Release(int* ioLock)
    {
        const std::lock_guard lock(Get().mMutex);
        std::erase_if(Get().mHeld, [&](const Entry& inEntry) { return inEntry.lock == ioLock; });
        return std::exchange(*ioLock, -1);
    }

    /// Runs inRename, which gives the file that *ioLock holds the name inTarget, while no held temporary
    /// comes or goes: a held one is open, so no other file can have its device and inode meanwhile. That file
    /// is no temporary any more. When the name was a held temporary, its holder takes *ioLock, which is then
    /// -1, and its own former lock is closed. Answers inRename's error.
    template <class Rename>
    static std::error_code RenameOnto(int* ioLock, const std::string& inTarget, Rename inRename)
    {
        int former = -1;
        {
            const std::lock_guard lock(Get().mMutex);
            struct stat named
            {};
            const bool isNamed = lstat(inTarget.c_str(), &named) == 0;
            if (const std::error_code error = inRename())
                return error;
            std::vector<Entry>& held = Get().mHeld;
            std::erase_if(held, [&](const Entry& inEntry) { return inEntry.lock == ioLock; });
            const auto holder = std::ranges::find_if(
                held, [&](const Entry& inEntry) { return isNamed && IsSameFile(inEntry.file, named); });
            struct stat renamed
            {};
            if (holder == held.end() || *ioLock < 0 || fstat(*ioLock, &renamed) != 0)
                return {};
            former = std::exchange(*holder->lock, std::exchange(*ioLock, -1));
            holder->file = renamed;
        }
        close(former);
        return {};
    }

private:
    struct Entry
    {
        int* lock;
        struct stat file;
    };

    static HeldTemporaries& Get()
    {
        // Never destroyed: a save may end while the process exits.
        static auto* const held = new HeldTemporaries;
        return *held;
    }

    std::mutex mMutex;
    std::vector<Entry> mHeld;
};

std::string UniqueTemporaryName()
{
    return '.' + utility::Guid::CreateUnique().AsUTF8() + ".tmp";
}

/// The files in a TemporaryFolder, which hold nothing else.
void RemoveContent(int inFolder)
{
    const int listed = dup(inFolder);
    const std::unique_ptr<DIR, int (*)(DIR*)> folder(listed < 0 ? nullptr : fdopendir(listed), closedir);
    if (!folder) {
        if (listed >= 0)
            close(listed);
        return;
    }
    while (const dirent* entry = readdir(folder.get())) {
        if (std::string_view(entry->d_name) != "." && std::string_view(entry->d_name) != "..")
            unlinkat(inFolder, entry->d_name, 0);
    }
}

/// Removes one temporary file or folder when nobody holds its lock. The lock is kept until the name is gone,
/// so that a maker that waits for the lock sees that it lost it.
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
        fstatat(inFolder, inName, &named, AT_SYMLINK_NOFOLLOW) == 0 && IsSameFile(opened, named)) {
        if (S_ISREG(opened.st_mode))
            unlinkat(inFolder, inName, 0);
        else if (S_ISDIR(opened.st_mode)) {
            RemoveContent(descriptor);
            unlinkat(inFolder, inName, AT_REMOVEDIR);
        }
    }
    close(descriptor);
}

/// Waits for an exclusive lock on an open file or folder.
void WaitForLock(int inDescriptor)
{
    while (flock(inDescriptor, LOCK_EX) != 0 && errno == EINTR) {
    }
}

/// Locks what was just made at inPath, and answers the lock; -1 when a sweeper took it for abandoned first.
int LockIfStillNamed(int inDescriptor, const std::string& inPath)
{
    WaitForLock(inDescriptor);
    struct stat opened
    {};
    struct stat named
    {};
    if (fstat(inDescriptor, &opened) == 0 && lstat(inPath.c_str(), &named) == 0 && IsSameFile(opened, named))
        return inDescriptor;
    close(inDescriptor);
    return -1;
}

/// Makes a temporary file or folder in inFolder and locks it before anybody writes into it. Between the two,
/// a sweeper in another process may take it for an abandoned one and remove it; another name is then tried.
template <class Make>
std::error_code MakeLocked(const Dir& inFolder, Make inMake, std::u16string& outPath, int& outLock)
{
    std::error_code error = std::make_error_code(std::errc::no_such_file_or_directory);
    for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
        // Not made from the target's name, which may be as long as a name can be.
        outPath = File(inFolder, utility::UTF8to16(UniqueTemporaryName())).FullPath();
        const std::string path = NativePath(outPath);
        if (path.empty())
            return error;
        const int descriptor = inMake(path);
        if (descriptor < 0) {
            error = LastError();
            if (error != std::errc::file_exists)
                return error;
        } else if ((outLock = LockIfStillNamed(descriptor, path)) >= 0) {
            return {};
        }
    }
    return error;
}

int MakeFile(const std::string& inPath)
{
    return open(inPath.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kNewFileMode);
}

int MakeFolder(const std::string& inPath)
{
    constexpr mode_t kNewFolderMode = 0777;
    if (mkdir(inPath.c_str(), kNewFolderMode) != 0)
        return -1;
    return open(inPath.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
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

/// ".", a UUID and ".tmp": the only names removed as abandoned.
bool IsTemporaryName(std::string_view inName)
{
    constexpr std::string_view kSuffix = ".tmp";
    return inName.starts_with('.') && inName.ends_with(kSuffix) &&
           utility::Guid::Parse(inName.substr(1, inName.size() - 1 - kSuffix.size()));
}

SafeSave::SafeSave(const File& inTarget, SaveRules inRules)
    : mTarget(TargetOf(inTarget, inRules.links)), mRules(inRules)
{
    RemoveAbandonedTemporaries(mTarget.Parent());
    MakeTemporary();
}

SafeSave::SafeSave(const File& inTarget, SaveRules inRules, const TemporaryFolder& inFolder)
    : mTarget(TargetOf(inTarget, inRules.links)), mRules(inRules)
{
    if ((mTempError = inFolder.GetError()))
        return;
    // Inside the folder's lock, so a name of its own is enough.
    mTemp = File(inFolder.GetDir(), utility::UTF8to16(UniqueTemporaryName()));
    const int descriptor = MakeFile(NativePath(mTemp.FullPath()));
    mIsMade = descriptor >= 0;
    mTempError = mIsMade ? std::error_code() : LastError();
    if (mIsMade)
        close(descriptor);
}

SafeSave::~SafeSave()
{
    const int lock = HeldTemporaries::Release(&mLock);
    mTemp.Delete();
    if (lock >= 0)
        close(lock);
}

void SafeSave::MakeTemporary()
{
    std::u16string path;
    mTempError = MakeLocked(mTarget.Parent(), MakeFile, path, mLock);
    mIsMade = !mTempError;
    // A name that was tried in vain may be somebody else's.
    mTemp = mIsMade ? File(path) : File();
    if (mIsMade)
        HeldTemporaries::Hold(&mLock);
}

std::error_code SafeSave::CheckSize() const
{
    if (mRules.largest == SaveRules().largest)
        return {};
    const auto version = mTemp.Version();
    return version && version->size > mRules.largest ? std::make_error_code(std::errc::file_too_large)
                                                     : std::error_code();
}

std::error_code SafeSave::CheckTarget() const
{
    return mIsMade ? CheckReplaceable(mTarget, mRules) : mTempError;
}

std::error_code SafeSave::Commit()
{
    if (!mIsMade)
        return mTempError;
    const std::string target = NativePath(mTarget.FullPath());
    const std::string temp = NativePath(mTemp.FullPath());
    if (const std::error_code error = CheckTarget())
        return error;
    if (const std::error_code error = CheckSize())
        return error;
    if (const std::error_code error = FlushToDisk(temp))
        return error;
    const auto rename = [&] {
        if (mRules.existing == ExistingRule::kKeep) {
            if (const std::error_code error = RenameIfFree(temp, target))
                return error;
        } else {
            CopyPermissions(target, temp, mRules.links);
            if (std::rename(temp.c_str(), target.c_str()) != 0)
                return LastError();
        }
        // From the descriptor where there is one: the name may already hold the file of another save.
        mWritten = mLock >= 0 ? system::VersionAt(mLock, "", AT_EMPTY_PATH) : mTarget.Version();
        return std::error_code();
    };
    return HeldTemporaries::RenameOnto(&mLock, target, rename);
}

TemporaryFolder::TemporaryFolder(const Dir& inBeside)
{
    RemoveAbandonedTemporaries(inBeside);
    std::u16string path;
    mError = MakeLocked(inBeside, MakeFolder, path, mLock);
    if (!mError)
        mDir = Dir(path);
}

TemporaryFolder::~TemporaryFolder()
{
    if (mLock < 0)
        return;
    RemoveContent(mLock);
    rmdir(NativePath(mDir.FullPath()).c_str());
    close(mLock);
}

FolderLock::FolderLock(const Dir& inFolder)
{
    const std::string path = NativePath(inFolder.FullPath());
    mDescriptor = path.empty() ? -1 : open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (mDescriptor >= 0)
        WaitForLock(mDescriptor);
}

FolderLock::~FolderLock()
{
    if (mDescriptor >= 0)
        close(mDescriptor);
}

std::error_code CheckReplaceable(const File& inTarget, SaveRules inRules)
{
    const std::string target = NativePath(inTarget.FullPath());
    if (target.empty())
        return std::make_error_code(std::errc::no_such_file_or_directory);

    struct stat status
    {};
    const bool isFollowed = inRules.links == LinkRule::kFollowLink;
    if ((isFollowed ? stat(target.c_str(), &status) : lstat(target.c_str(), &status)) != 0)
        return errno == ENOENT ? std::error_code() : LastError();
    if (inRules.existing == ExistingRule::kKeep)
        return std::make_error_code(std::errc::file_exists);
    if (S_ISLNK(status.st_mode))
        return {};
    if (!S_ISREG(status.st_mode))
        return std::make_error_code(S_ISDIR(status.st_mode) ? std::errc::is_a_directory
                                                            : std::errc::invalid_argument);
    return faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) == 0 ? std::error_code() : LastError();
}

void RemoveAbandonedTemporaries(const Dir& inFolder)
{
    const std::string path = NativePath(inFolder.FullPath());
    // What a TemporaryFolder holds goes with it, and nothing in it has a lock of its own.
    if (IsTemporaryName(path.substr(path.find_last_of('/', path.find_last_not_of('/')) + 1)))
        return;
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
