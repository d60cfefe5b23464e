#pragma once

#include "IniFile.h"
#include "TextPool.h"

#include <cstdint>
#include <functional>
#include <set>

namespace Lodo {

enum Result : int
{
    kSuccess = 0,
    kBadArgument = 2,
    kFileError = 3,
    kNotFound = 8,
};

using Text = const char*;

/// Ends with a null entry.
using List = const Text*;

/// One user of the store, which is the first "Vantrel/installer.ini" under $XDG_CONFIG_DIRS; without such a
/// file it is empty. Listing the sections takes the file as it is then, and the keys and values come from
/// that version until the next listing or change, so that a walk through the store sees one version, and the
/// file is read again only when it has changed. The texts and lists that a session hands out stay valid for
/// as long as it exists. One thread at a time may use it.
class Session
{
public:
    /// kNotFound when there is none.
    Result ListSections(List* outNames);

    /// Also take the file as it is, when nothing has been listed yet.
    Result ListKeys(Text inSection, List* outKeys);
    Result GetValue(Text inSection, Text inKey, Text* outValue);

    /// These two replace the file as a whole, or leave it as it was.
    Result SetValue(Text inSection, Text inKey, Text inValue);
    Result RemoveValue(Text inSection, Text inKey);

    /// Tells one version of the file from another: its inode, size, change time and modification time.
    struct Version
    {
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        std::int64_t size = -1;
        std::int64_t changed = 0;  ///< in nanoseconds
        std::int64_t modified = 0; ///< in nanoseconds

        bool operator==(const Version&) const = default;
    };

private:
    Result Read();
    Result ReadUnlessRead();
    Result Change(const std::function<Result(IniFile&)>& inChange);
    Text Keep(const std::string& inText);
    List Keep(const IniFile::Names& inNames);

    std::optional<Version> mVersion;
    IniFile mFile;
    TextPool mTexts;
    std::set<std::vector<Text>> mLists;
};

/// The file's modification time in seconds. Never 0, which callers take for "unknown" and never look at
/// again.
std::uint32_t GetStoreTime();

} // namespace Lodo
