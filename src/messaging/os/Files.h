#pragma once

#include "core/TqString.h"

#include <functional>

/// Files, folders and shortcuts. A failure is answered, never raised.
namespace TqObjects::os {

constexpr char getPathSeparator()
{
    return '/';
}

/// The path up to its last separator; empty when it has none.
TqString folderOf(const TqString& inPath);

bool fileExists(const TqString& inPath);

/// True for two names of one existing file.
bool isSameFile(const TqString& inFirst, const TqString& inSecond);

/// True when the folder exists afterwards.
bool makeDirectory(const TqString& inPath);

/// Removes an empty folder.
bool removeDirectory(const TqString& inPath);
bool deleteFile(const TqString& inPath);

/// Replaces the file as a whole; on failure it is as it was.
bool writeFile(const TqString& inPath, const TqString& inText);

/// Each operation gets a full path and answers whether to go on.
struct DirectoryVisitor
{
    std::function<bool(const TqString&)> onFile;
    std::function<bool(const TqString&)> onFolder;
};

inline constexpr int kAnyDepth = -1;

/// Visits a folder's entries, each subfolder before its content, down to inDepth levels of subfolders.
/// A shortcut counts as a file. True when every entry was visited.
bool walkDirectory(const TqString& inFolder, const DirectoryVisitor& inVisitor, int inDepth = kAnyDepth);

/// Makes inPath + ".LNK" a symbolic link to inTarget, in place of an earlier one.
bool createShortcut(const TqString& inPath, const TqString& inTarget);

/// The link's target; inPath itself when it is no link.
TqString resolveShortcut(const TqString& inPath);

} // namespace TqObjects::os
