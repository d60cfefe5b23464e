#include "targets/RWConnectorAppInfo.h"

#include "os/Files.h"
#include "targets/Specifier.h"

#include <algorithm>

namespace TqObjects {

TqString StoredAppInfo::getDisplayName() const
{
    const std::size_t separator = path.view().rfind(os::getPathSeparator());
    if (!displayName.empty() || separator == std::string_view::npos)
        return displayName;
    std::string_view fileName = path.view().substr(separator + 1);
    return takeUpTo(fileName, '.');
}

int RWConnectorAppInfoList::exactIndexOf(const TqString& inSpecifier) const
{
    const auto indices = mIndicesBySpecifier.find(std::string(inSpecifier.view()));
    return indices == mIndicesBySpecifier.end() ? -1 : indices->second.front();
}

void RWConnectorAppInfoList::append(const RWConnectorAppInfo& inRecord)
{
    mIndicesBySpecifier[std::string(inRecord.specifier.view())].push_back(static_cast<int>(mRecords.size()));
    mRecords.push_back(inRecord);
}

void RWConnectorAppInfoList::reindex()
{
    mIndicesBySpecifier.clear();
    for (int index = 0; index < count(); ++index)
        mIndicesBySpecifier[std::string(mRecords[index].specifier.view())].push_back(index);
}

int RWConnectorAppInfoList::indexOf(const TqString& inSpecifier) const
{
    const ObjectLock lock(*this);
    const int index = exactIndexOf(inSpecifier);
    return index >= 0 ? index : exactIndexOf(Specifier(inSpecifier).withInstance({}));
}

std::optional<RWConnectorAppInfo> RWConnectorAppInfoList::find(const TqString& inSpecifier) const
{
    const ObjectLock lock(*this);
    return at(indexOf(inSpecifier));
}

std::optional<RWConnectorAppInfo> RWConnectorAppInfoList::at(int inIndex) const
{
    const ObjectLock lock(*this);
    if (inIndex < 0 || inIndex >= count())
        return std::nullopt;
    return mRecords[inIndex];
}

std::vector<RWConnectorAppInfo> RWConnectorAppInfoList::getAll() const
{
    const ObjectLock lock(*this);
    return mRecords;
}

int RWConnectorAppInfoList::count() const
{
    const ObjectLock lock(*this);
    return static_cast<int>(mRecords.size());
}

bool RWConnectorAppInfoList::add(const RWConnectorAppInfo& inRecord)
{
    const ObjectLock lock(*this);
    if (contains(inRecord))
        return false;
    append(inRecord);
    return true;
}

void RWConnectorAppInfoList::addOrReplace(const RWConnectorAppInfo& inRecord)
{
    const ObjectLock lock(*this);
    if (const int index = indexOf(inRecord.specifier); index >= 0) {
        // The record found may be that of the specifier without its instance.
        const bool isRenamed = mRecords[index].specifier != inRecord.specifier;
        mRecords[index] = inRecord;
        if (isRenamed)
            reindex();
    } else if (!inRecord.specifier.empty()) {
        append(inRecord);
    }
}

bool RWConnectorAppInfoList::remove(const RWConnectorAppInfo& inRecord)
{
    const ObjectLock lock(*this);
    if (std::erase(mRecords, inRecord) == 0)
        return false;
    reindex();
    return true;
}

bool RWConnectorAppInfoList::contains(const RWConnectorAppInfo& inRecord) const
{
    const ObjectLock lock(*this);
    const auto indices = mIndicesBySpecifier.find(std::string(inRecord.specifier.view()));
    return indices != mIndicesBySpecifier.end() &&
           std::ranges::any_of(indices->second, [&](int inIndex) { return mRecords[inIndex] == inRecord; });
}

void RWConnectorAppInfoList::clear()
{
    const ObjectLock lock(*this);
    mRecords.clear();
    mIndicesBySpecifier.clear();
}

bool RWConnectorAppInfoList::setProcessId(const TqString& inSpecifier, os::ProcessId inProcess)
{
    const ObjectLock lock(*this);
    const int index = exactIndexOf(inSpecifier);
    if (index >= 0)
        mRecords[index].processId = inProcess;
    return index >= 0;
}

void RWConnectorAppInfoList::resolveRedirects()
{
    const ObjectLock lock(*this);
    for (int index = 0; index < count(); ++index) {
        if (!mRecords[index].redirectTo.empty())
            mRecords[index].path = findRedirectedPath(index);
    }
}

/// A chain that comes back to one of its records ends before it.
TqString RWConnectorAppInfoList::findRedirectedPath(int inIndex) const
{
    TqString path;
    std::vector<bool> visited(mRecords.size());
    while (!mRecords[inIndex].redirectTo.empty()) {
        visited[inIndex] = true;
        inIndex = indexOf(mRecords[inIndex].redirectTo);
        if (inIndex < 0 || visited[inIndex])
            break;
        if (!mRecords[inIndex].path.empty())
            path = mRecords[inIndex].path;
    }
    return path;
}

} // namespace TqObjects
