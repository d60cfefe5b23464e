/*
 * Implements folders and files as absolute UTF-16 paths that are converted to native ones for each
 * system call. Queries treat errors as absence, while writing reports an error code. Write goes
 * through a SafeSave temporary file, whereas Append works on the file in place. VersionAt takes
 * the snapshot of identity, size and times that File::Version answers.
 */
#include <host/foundation/Files.h>

#include "System.h"

#include <host/foundation/FileReader.h>
#include <host/foundation/PathUtils.h>
#include <host/foundation/SafeSave.h>
#include <host/foundation/Strings.h>

#include <algorithm>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace tzacore::filesupport {
namespace {

using system::NativePath;

// The process's umask takes its bits away from this when a file is created.
constexpr mode_t kNewFileMode = 0666;

std::u16string MakeAbsolute(std::u16string_view inPath)
{
    if (inPath.empty() || inPath.starts_with(u'/'))
        return std::u16string(inPath);
    std::error_code ignored;
    // Appending an empty component ends the folder with a slash, so the relative path can follow
    // directly.
    return utility::UTF8to16((fs::current_path(ignored) / "").native()).append(inPath);
}

std::u16string Join(const Dir& inFolder, std::u16string_view inName)
{
    std::u16string path = inFolder.FullPath();
    if (path.empty())
        return path;
    if (!path.ends_with(u'/'))
        path += u'/';
    return path.append(inName);
}

// Lists the names that pass the filter, in the byte order of their native form, because a
// directory yields them in no fixed order. A folder that cannot be opened gives an empty list, and
// an error on the way ends the list early. An entry whose type cannot be read is left out.
template <class Entry, class Filter>
std::vector<Entry> List(const Dir& inFolder, Filter inIsWanted)
{
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator entry(NativePath(inFolder.FullPath()), error), end; !error && entry != end;
         entry.increment(error)) {
        if (std::error_code ignored; inIsWanted(*entry, ignored))
            names.push_back(entry->path().filename());
    }
    std::sort(names.begin(), names.end());

    std::vector<Entry> entries;
    entries.reserve(names.size());
    for (const std::string& name : names)
        entries.emplace_back(inFolder, utility::UTF8to16(name));
    return entries;
}

std::optional<struct statx> Times(const File& inFile)
{
    struct statx status
    {};
    if (statx(AT_FDCWD, NativePath(inFile.FullPath()).c_str(), 0, STATX_MTIME | STATX_BTIME, &status) != 0)
        return std::nullopt;
    return status;
}

FileTime ToFileTime(const statx_timestamp& inStamp)
{
    using namespace std::chrono;
    // Whole seconds that fit in 64-bit nanoseconds, less one to leave room for tv_nsec. The
    // maximum is about 9223372036.85 s, so the limit is 9223372035, and adding 999999999 ns still
    // does not overflow.
    constexpr std::int64_t kLimit = duration_cast<seconds>(nanoseconds::max()).count() - 1;
    return FileTime(seconds(std::clamp<std::int64_t>(inStamp.tv_sec, -kLimit, kLimit)) +
                    nanoseconds(inStamp.tv_nsec));
}

// inOpenFlags decides what happens to existing content: O_TRUNC replaces it and O_APPEND adds to
// it. The file is created if absent.
std::error_code WriteBytes(const File& inFile, std::string_view inBytes, int inOpenFlags)
{
    const int descriptor = open(NativePath(inFile.FullPath()).c_str(),
                                O_WRONLY | O_CREAT | O_CLOEXEC | inOpenFlags, kNewFileMode);
    if (descriptor < 0)
        return system::LastError();

    std::error_code error;
    while (!inBytes.empty() && !error) {
        const ssize_t count = write(descriptor, inBytes.data(), inBytes.size());
        // A write may take only part of the bytes, so the loop goes on with the rest. An
        // interrupted call is repeated.
        if (count >= 0)
            inBytes.remove_prefix(static_cast<std::size_t>(count));
        else if (errno != EINTR)
            error = system::LastError();
    }
    // close comes first in the condition, so the descriptor is closed even after a failed write.
    // Its own error counts only if there was none before.
    return close(descriptor) != 0 && !error ? system::LastError() : error;
}

} // namespace

Dir::Dir(std::u16string_view inPath) : mPath(MakeAbsolute(inPath))
{
    // "/tmp//" becomes "/tmp", while the root "/" keeps its only slash.
    while (mPath.size() > 1 && mPath.ends_with(u'/'))
        mPath.pop_back();
}

Dir::Dir(const Dir& inParent, std::u16string_view inName) : Dir(Join(inParent, inName)) {}

Dir Dir::GlobalPrefDir()
{
    return system::UserFolder("XDG_CONFIG_HOME", u".config");
}

Dir Dir::PrefDir()
{
    return system::ApplicationFolder(GlobalPrefDir());
}

bool Dir::Exists() const
{
    std::error_code ignored;
    return fs::is_directory(NativePath(mPath), ignored);
}

bool Dir::Create() const
{
    std::error_code ignored;
    fs::create_directories(NativePath(mPath), ignored);
    // Asks whether the folder exists now, since create_directories answers false for one that was
    // already there.
    return Exists();
}

std::vector<File> Dir::Files() const
{
    return List<File>(*this,
                      [](const auto& inEntry, auto& outError) { return inEntry.is_regular_file(outError); });
}

std::vector<Dir> Dir::Subdirs() const
{
    return List<Dir>(*this,
                     [](const auto& inEntry, auto& outError) { return inEntry.is_directory(outError); });
}

bool Dir::operator==(const Dir& inOther) const
{
    return ZUL::PathUtils::ToNormalizedPath(mPath) == ZUL::PathUtils::ToNormalizedPath(inOther.mPath);
}

File::File(std::u16string_view inPath) : mPath(MakeAbsolute(inPath)) {}

File::File(const Dir& inFolder, std::u16string_view inName) : mPath(Join(inFolder, inName)) {}

Dir File::Parent() const
{
    return Dir(ZUL::PathUtils::SplitPath(mPath).folder);
}

std::u16string File::GetExtension() const
{
    return ZUL::PathUtils::GetExtensionPart(mPath);
}

bool File::Exists() const
{
    std::error_code ignored;
    return fs::is_regular_file(NativePath(mPath), ignored);
}

bool File::Delete() const
{
    // Removes a symbolic link itself rather than its target, and fails on a folder.
    return unlink(NativePath(mPath).c_str()) == 0;
}

std::optional<FileTime> File::Modified() const
{
    const auto times = Times(*this);
    return times ? std::optional(ToFileTime(times->stx_mtime)) : std::nullopt;
}

std::optional<FileVersion> File::Version() const
{
    return system::VersionAt(AT_FDCWD, NativePath(mPath).c_str(), 0);
}

std::optional<FileTime> File::Created() const
{
    const auto times = Times(*this);
    if (!times)
        return std::nullopt;
    // Not every file system records a creation time. The mask tells whether it was filled in, and
    // the modification time stands in otherwise.
    return ToFileTime((times->stx_mask & STATX_BTIME) != 0 ? times->stx_btime : times->stx_mtime);
}

std::optional<std::string> File::Read() const
{
    ZUL::FileReader reader(mPath);
    std::string bytes;
    char chunk[16384];
    while (const auto count = reader.Read(chunk)) {
        bytes.append(chunk, *count);
        // A short chunk marks the end. A file of exactly 16384 bytes takes a second read, which
        // answers 0. An empty file gives an empty string, and nullopt is kept for failures.
        if (*count < sizeof chunk)
            return bytes;
    }
    return std::nullopt;
}

// The bytes go to the temporary file first, so a failed write returns before Commit touches the
// target. outWritten is set only after a successful commit whose version is known.
std::error_code File::Write(std::string_view inBytes, SaveRules inRules, FileVersion* outWritten) const
{
    SafeSave save(*this, inRules);
    if (const std::error_code error = WriteBytes(save.GetTempFile(), inBytes, O_TRUNC))
        return error;
    if (const std::error_code error = save.Commit())
        return error;
    if (outWritten && save.GetWrittenVersion())
        *outWritten = *save.GetWrittenVersion();
    return {};
}

std::error_code File::Append(std::string_view inBytes) const
{
    return WriteBytes(*this, inBytes, O_APPEND);
}

Dir DirHelper::SystemDir(SystemFolder)
{
    const std::string_view folders = system::Environment("XDG_DATA_DIRS");
    const std::string_view first = folders.substr(0, folders.find(':'));
    // Takes the first entry of the colon-separated list, so "/opt/share:/usr/share" gives
    // "/opt/share". An unset variable or a relative first entry falls back to the default.
    return Dir(utility::UTF8to16(first.starts_with('/') ? first : "/usr/local/share"));
}

} // namespace tzacore::filesupport

namespace tzacore {

std::optional<filesupport::FileVersion> system::VersionAt(int inFolder, const char* inPath, int inFlags)
{
    struct statx status
    {};
    if (statx(inFolder, inPath, inFlags, STATX_INO | STATX_SIZE | STATX_CTIME | STATX_MTIME, &status) != 0)
        return std::nullopt;
    // Device and inode tell a replaced file from the same one. The change time is kept beside the
    // modification time because programs can set the latter back, which itself moves the former.
    return filesupport::FileVersion{.device = makedev(status.stx_dev_major, status.stx_dev_minor),
                                    .inode = status.stx_ino,
                                    .size = status.stx_size,
                                    .changed = filesupport::ToFileTime(status.stx_ctime),
                                    .modified = filesupport::ToFileTime(status.stx_mtime)};
}

} // namespace tzacore
