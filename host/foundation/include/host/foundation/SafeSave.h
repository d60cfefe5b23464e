#pragma once

#include <host/foundation/Files.h>

namespace tzacore::filesupport {

/// Replaces a file all at once: write the temporary file, then Commit. Without a good Commit the target stays
/// as it was and the temporary file is removed.
///
/// A target that is a symbolic link is replaced where it leads, and keeps its permissions.
class SafeSave
{
public:
    explicit SafeSave(const File& inTarget);
    ~SafeSave();
    SafeSave(const SafeSave&) = delete;
    SafeSave& operator=(const SafeSave&) = delete;

    /// A hidden, unused name ending in ".tmp" beside the target. The caller creates the file.
    const File& GetTempFile() const { return mTemp; }

    /// Why Commit would refuse the target: it is write-protected, or a folder or a device. No error for a
    /// target that does not exist yet. Lets a caller fail before a long write.
    [[nodiscard]] std::error_code CheckTarget() const;

    /// Flushes the temporary file to the disk and renames it to the target.
    [[nodiscard]] std::error_code Commit();

private:
    File mTarget;
    File mTemp;
};

/// True for the errors that mean no room: a full disk, a quota or a limit on file size.
bool IsDiskFull(std::error_code inError);

} // namespace tzacore::filesupport
