#pragma once

#include <host/foundation/Files.h>

/// What the foundation's own files share of the operating system.
namespace tzacore::system {

/// The path as system calls take it. One with a NUL, which they would cut short, becomes the empty path.
std::string NativePath(std::u16string_view inPath);

/// Empty when the variable is not set.
std::string_view Environment(const char* inName);

/// The folder that an XDG variable names, or inBelowHome in the home folder when it names none.
filesupport::Dir UserFolder(const char* inVariable, std::u16string_view inBelowHome);

/// This application's own folder inside a per-user folder, made when it is missing.
filesupport::Dir ApplicationFolder(const filesupport::Dir& inUserFolder);

std::error_code LastError();

/// statx's view of a file: inPath below inFolder, or with AT_EMPTY_PATH in inFlags, the open file inFolder.
std::optional<filesupport::FileVersion> VersionAt(int inFolder, const char* inPath, int inFlags);

/// Process-wide state that is never destroyed, so that threads and static destructors can use it during exit.
template <class State>
State& Immortal()
{
    static State& state = *new State;
    return state;
}

} // namespace tzacore::system
