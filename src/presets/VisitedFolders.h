#pragma once

#include <host/foundation/Files.h>
#include <host/foundation/PathUtils.h>

#include <set>

namespace Ortiva {

/// The folders that one walk has entered. Symbolic links can lead to a folder again, even in a circle.
class VisitedFolders
{
public:
    /// False for a folder that does not exist, and for one that was entered before under whatever name.
    bool Enter(const tzacore::filesupport::Dir& inFolder)
    {
        return inFolder.Exists() &&
               mPaths.insert(ZUL::PathUtils::ToNormalizedPath(inFolder.FullPath())).second;
    }

private:
    std::set<std::u16string> mPaths;
};

} // namespace Ortiva
