#pragma once

#include <map>
#include <string>

namespace Ortiva {

/// Folder paths that are found in any letter case, except where the disk holds two different folders whose
/// names differ only in that.
class CachedFolderSet
{
public:
    void Insert(const std::u16string& inFolder);
    bool Contains(const std::u16string& inFolder) const;

    /// False when the folder was not in the set.
    bool Erase(const std::u16string& inFolder);

private:
    using SpellingsByUpperCase = std::multimap<std::u16string, std::u16string>;

    SpellingsByUpperCase::const_iterator Find(const std::u16string& inFolder) const;

    SpellingsByUpperCase mFolders;
};

} // namespace Ortiva
