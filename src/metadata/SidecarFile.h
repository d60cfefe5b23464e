#pragma once

#include <host/foundation/SafeSave.h>

#include <memory>
#include <string>
#include <vector>

namespace Ortiva {

/// The ".xmp" file that a job owes beside its first output. It is written under a temporary name and takes
/// its own name only after the output has taken its, so that it never describes a file that is not there.
///
/// A sidecar replaces what the safe save would replace, but of regular files only its own earlier self: one
/// that begins as an XMP packet, with nothing before its root but a byte-order mark, white space, an XML
/// declaration and the packet's instruction, and is none of the files that the job reads or writes. Anything
/// else that has its name, such as a source, a cue point file, a preset or notes, is kept, and the sidecar is
/// not written.
/// Not thread-safe.
class SidecarFile
{
public:
    /// None is owed.
    SidecarFile() = default;

    /// Owed at inPath; inJobFiles are the files that it must never replace.
    SidecarFile(std::u16string inPath, std::vector<std::u16string> inJobFiles);

    SidecarFile(SidecarFile&&) noexcept = default;
    SidecarFile& operator=(SidecarFile&&) noexcept = default;
    ~SidecarFile();

    /// Empty when none is owed.
    const std::u16string& GetPath() const { return mPath; }

    /// Writes inPacket, and one line end after it, under the temporary name. False, with nothing changed,
    /// when what has the sidecar's name may not be replaced, or when the write fails.
    [[nodiscard]] bool Prepare(std::string_view inPacket);

    /// Call once the output has its name. The prepared sidecar takes its own; where none was prepared or it
    /// cannot take the name, its earlier self is removed, unless it is write-protected. False when a sidecar
    /// was owed and is not written. Once only.
    [[nodiscard]] bool Commit() noexcept;

private:
    [[nodiscard]] bool MayReplace() const;
    void RemoveEarlierSidecar() const;

    std::u16string mPath;
    std::vector<std::u16string> mJobFiles;
    std::unique_ptr<tzacore::filesupport::SafeSave> mSave; ///< holds the prepared text
};

} // namespace Ortiva
