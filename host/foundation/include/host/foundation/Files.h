#pragma once

#include <chrono>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

/// Files and folders by name. Failures are answered, never raised. A path that is empty or holds a NUL
/// names nothing.
namespace tzacore::filesupport {

/// UTC.
using FileTime = std::chrono::sys_time<std::chrono::nanoseconds>;

class File;

/// One state of a file. A file has changed when any of these differ: writes in quick succession may share a
/// modification time, and a file put in place by a rename may also have the size of the one it replaced.
struct FileVersion
{
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    FileTime changed;
    FileTime modified;

    bool operator==(const FileVersion&) const = default;
};

/// What a save does with a symbolic link at the target's name.
enum class LinkRule
{
    kReplaceLink, ///< the link itself gives way; what it leads to is never touched
    kFollowLink,  ///< the file it leads to is replaced; only for a user's own settings
};

/// What a save does with a file that already has the target's name.
enum class ExistingRule
{
    kReplace,
    kKeep, ///< Commit answers errc::file_exists and leaves the file as it is
};

struct SaveRules
{
    LinkRule links = LinkRule::kReplaceLink;
    ExistingRule existing = ExistingRule::kReplace;
    /// A larger file is not committed: Commit answers errc::file_too_large and leaves the name as it is, so
    /// that a file that its reader would refuse never replaces one that it reads.
    std::uint64_t largest = std::numeric_limits<std::uint64_t>::max();
};

class Dir
{
public:
    Dir() = default;
    explicit Dir(std::u16string_view inPath);
    Dir(const Dir& inParent, std::u16string_view inName);

    /// The user's configuration folder, shared by all applications.
    static Dir GlobalPrefDir();

    /// This application's preferences folder, made when it is missing.
    static Dir PrefDir();

    /// Absolute, without a trailing separator; symbolic links stay as they are.
    const std::u16string& FullPath() const { return mPath; }

    bool Exists() const;

    /// Also makes the folders above it. True when it exists afterwards.
    bool Create() const;

    /// The regular files and the direct subfolders, each sorted by name; links are followed.
    std::vector<File> Files() const;
    std::vector<Dir> Subdirs() const;

    /// True for two spellings of one folder.
    bool operator==(const Dir& inOther) const;

private:
    std::u16string mPath;
};

class File
{
public:
    File() = default;
    explicit File(std::u16string_view inPath);
    File(const Dir& inFolder, std::u16string_view inName);

    /// Absolute; symbolic links stay as they are.
    const std::u16string& FullPath() const { return mPath; }

    Dir Parent() const;

    /// With its dot.
    std::u16string GetExtension() const;

    /// True for a regular file.
    bool Exists() const;
    bool Delete() const;

    std::optional<FileTime> Modified() const;

    /// Of the file that a link leads to. Nothing for a file that does not exist.
    std::optional<FileVersion> Version() const;

    /// The modification time where the file system keeps no other.
    std::optional<FileTime> Created() const;

    /// The whole content of a regular file.
    std::optional<std::string> Read() const;

    /// Replaces the content through a SafeSave, with its rules: on failure the file is as it was. On success
    /// outWritten, when given, receives the version of the file that was written.
    [[nodiscard]] std::error_code Write(std::string_view inBytes, SaveRules inRules = {},
                                        FileVersion* outWritten = nullptr) const;

    /// Makes the file when it is missing. Appends of several threads or processes do not mix.
    std::error_code Append(std::string_view inBytes) const;

private:
    std::u16string mPath;
};

namespace DirHelper {

enum class SystemFolder
{
    kCommonProgramFiles = 44, ///< the first of $XDG_DATA_DIRS, by default /usr/local/share
};

Dir SystemDir(SystemFolder inFolder);

} // namespace DirHelper
} // namespace tzacore::filesupport
