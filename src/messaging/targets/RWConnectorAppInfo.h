#pragma once

#include "core/TqLock.h"
#include "core/TqString.h"
#include "os/Process.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace TqObjects {

/// What the installer's store says about a target application.
struct StoredAppInfo
{
    TqString specifier;
    TqString path; ///< an executable or a web address; empty when the target is not installed
    TqString windowClassName;
    TqString bundleIdentifier;
    TqString displayName;
    double relaywireVersion = 2.0;
    bool allowMultipleInstances = false;
    bool isShellTool = false;
    bool supportsLXBN = false;
    bool messageAuthentication = true;
    bool messageDigest = true;
    TqString executableBasename;
    TqString executableExtension = "exe";
    TqString qdvDictionary;
    TqString developerInstallPath;
    TqString redirectTo; ///< another target, whose path this one uses

    /// The display name, or else the executable's file name up to its first dot.
    TqString getDisplayName() const;

    bool operator==(const StoredAppInfo&) const = default;
};

/// A target application. Its process does not count when two records are compared.
struct RWConnectorAppInfo : StoredAppInfo
{
    os::ProcessId processId = 0; ///< of the process that this library launched for it
};

/// The targets in the order in which they were added. Records go in and out as copies, so any thread may use
/// the list. Finding a record by its specifier takes the same time however many there are.
class RWConnectorAppInfoList : public TqLockable
{
public:
    /// The first record of exactly that specifier; else the first of the specifier without its instance.
    std::optional<RWConnectorAppInfo> find(const TqString& inSpecifier) const;

    /// The index of the record that find gives, or -1.
    int indexOf(const TqString& inSpecifier) const;
    std::optional<RWConnectorAppInfo> at(int inIndex) const;
    std::vector<RWConnectorAppInfo> getAll() const;
    int count() const;

    /// False when an equal record is there already.
    bool add(const RWConnectorAppInfo& inRecord);

    /// Overwrites the record that find gives, or appends one that has a specifier.
    void addOrReplace(const RWConnectorAppInfo& inRecord);

    /// These two look for an equal record.
    bool remove(const RWConnectorAppInfo& inRecord);
    bool contains(const RWConnectorAppInfo& inRecord) const;
    void clear();

    /// False without a record of exactly that specifier.
    bool setProcessId(const TqString& inSpecifier, os::ProcessId inProcess);

    /// Gives each redirected record the last path along its chain of redirects.
    void resolveRedirects();

private:
    int exactIndexOf(const TqString& inSpecifier) const;
    TqString findRedirectedPath(int inIndex) const;
    void append(const RWConnectorAppInfo& inRecord);
    void reindex();

    std::vector<RWConnectorAppInfo> mRecords;

    /// The indices of the records of each specifier, in ascending order.
    std::unordered_map<std::string, std::vector<int>> mIndicesBySpecifier;
};

} // namespace TqObjects
