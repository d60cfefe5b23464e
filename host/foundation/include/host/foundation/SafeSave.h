#pragma once

#include <host/foundation/Files.h>

namespace tzacore::filesupport {

/// A hidden folder beside the targets of many SafeSaves that holds their temporary files under one lock, for
/// a writer that keeps more of them at once than a process may hold descriptors: a sequence of stills. It is
/// removed, with whatever is still in it, when it ends; a killed process's is removed as its files would be.
class TemporaryFolder
{
public:
    explicit TemporaryFolder(const Dir& inBeside);
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    /// Empty when the folder could not be made; the SafeSaves in it then answer why.
    const Dir& GetDir() const { return mDir; }
    std::error_code GetError() const { return mError; }

private:
    Dir mDir;
    int mLock = -1;
    std::error_code mError;
};

/// Replaces a file all at once: write the temporary file, then Commit. Without a good Commit the target stays
/// as it was and the temporary file is removed.
///
/// The temporary file exists from construction on and is locked until the SafeSave ends, so that any process
/// can tell it from one that a killed writer left. A save whose target is another SafeSave's temporary file
/// hands that one the lock of the file that it puts there, so the temporary stays locked until it is named;
/// such a save commits before the other commits or ends. Each SafeSave removes the abandoned temporary files
/// of earlier ones from the folder that it writes into. Check and act are one system call each, so another
/// process sharing the folder never slips between them. Not thread-safe; each thread uses its own.
class SafeSave
{
public:
    explicit SafeSave(const File& inTarget, SaveRules inRules = {});

    /// Keeps its temporary file in inFolder, under the folder's lock, and holds no descriptor of its own.
    /// inFolder outlives the SafeSave and lies on the target's file system.
    SafeSave(const File& inTarget, SaveRules inRules, const TemporaryFolder& inFolder);
    ~SafeSave();
    SafeSave(const SafeSave&) = delete;
    SafeSave& operator=(const SafeSave&) = delete;

    /// A hidden name ending in ".tmp" beside the target (or in its TemporaryFolder), made empty and private
    /// to this SafeSave. The caller writes it, truncating or not; empty when it could not be made, and then
    /// Commit answers why.
    const File& GetTempFile() const { return mTemp; }

    /// Why Commit would refuse the target: the temporary file could not be made, or CheckReplaceable's
    /// reasons. Lets a caller fail before a long write.
    [[nodiscard]] std::error_code CheckTarget() const;

    /// Flushes the temporary file to the disk and renames it to the target. The file keeps the permissions of
    /// the one that it replaces. Once only.
    [[nodiscard]] std::error_code Commit();

    /// The version of the file that a good Commit put at the target's name, even once another save has
    /// replaced it there; nothing before.
    const std::optional<FileVersion>& GetWrittenVersion() const { return mWritten; }

private:
    void MakeTemporary();
    std::error_code CheckSize() const;

    File mTarget;
    SaveRules mRules;
    File mTemp;
    int mLock = -1; ///< none in a TemporaryFolder
    bool mIsMade = false;
    std::error_code mTempError;
    std::optional<FileVersion> mWritten;
};

/// An exclusive lock on a folder while it lives, so that jobs in any process that each give a file its name
/// and then the file that describes it its own do not interleave. Waits for the lock; a folder that does not
/// open is not locked.
class FolderLock
{
public:
    explicit FolderLock(const Dir& inFolder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int mDescriptor = -1;
};

/// Why a save with inRules would refuse inTarget: it is write-protected, a folder or a device, or with
/// ExistingRule::kKeep, it exists. No error for a target that does not exist yet. Makes nothing.
[[nodiscard]] std::error_code CheckReplaceable(const File& inTarget, SaveRules inRules = {});

/// Removes the temporary files and TemporaryFolders in inFolder that were left without a lock: those of
/// killed processes. One that a running SafeSave or TemporaryFolder holds is kept, and so is everything in a
/// TemporaryFolder, which goes with the folder.
void RemoveAbandonedTemporaries(const Dir& inFolder);

/// True for the name of a temporary file or TemporaryFolder that a SafeSave made, in UTF-8: a save in
/// progress, or one that a killed process abandoned. Whoever lists or watches a folder passes over these.
bool IsTemporaryName(std::string_view inName);

/// True for the errors that mean no room: a full disk, a quota or a limit on file size.
bool IsDiskFull(std::error_code inError);

} // namespace tzacore::filesupport
