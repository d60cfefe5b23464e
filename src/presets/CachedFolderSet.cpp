#include "CachedFolderSet.h"

#include <host/foundation/PathUtils.h>
#include <host/foundation/Strings.h>

#include <algorithm>

namespace Ortiva {

using tzacore::utility::ToUpperCase;

void CachedFolderSet::Insert(const std::u16string& inFolder)
{
    mFolders.emplace(ToUpperCase(inFolder), inFolder);
}

bool CachedFolderSet::Contains(const std::u16string& inFolder) const
{
    return Find(inFolder) != mFolders.end();
}

bool CachedFolderSet::Erase(const std::u16string& inFolder)
{
    const auto found = Find(inFolder);
    if (found == mFolders.end())
        return false;
    mFolders.erase(found);
    return true;
}

CachedFolderSet::SpellingsByUpperCase::const_iterator
CachedFolderSet::Find(const std::u16string& inFolder) const
{
    const auto isSpelledSo = [&](const auto& inEntry) { return inEntry.second == inFolder; };
    const auto isNoOtherFolder = [&](const auto& inEntry) {
        return !ZUL::PathUtils::ExistsOnDisk(inFolder) ||
               ZUL::PathUtils::IsSameFile(inFolder, inEntry.second);
    };

    const auto [first, last] = mFolders.equal_range(ToUpperCase(inFolder));
    auto found = std::find_if(first, last, isSpelledSo);
    if (found == last)
        found = std::find_if(first, last, isNoOtherFolder);
    return found == last ? mFolders.end() : found;
}

} // namespace Ortiva
