#include "targets/RVXSession.h"

#include "core/ProcessWide.h"
#include "os/Files.h"

namespace TqObjects {
namespace {

constexpr std::string_view kLibraryName = "libvantrel_lodo.so";
constexpr std::uint32_t kDomainCollectionKind = 4;
constexpr const char* kDomainCollection = "HalvoDataCollectionActingAsADomain";

ProcessWide<TqString> gLodoFolder;

os::Library loadFrom(const TqString& inFolder)
{
    return os::loadLibrary(concat(inFolder, os::getPathSeparator(), kLibraryName));
}

/// The entry points are C functions, which take a domain type as its number.
template <class... Parameters, class... Arguments>
int call(int (*inEntry)(Parameters...), Arguments... inArguments)
{
    return inEntry ? inEntry(static_cast<Parameters>(inArguments)...) : StoreError::kNoLibrary;
}

/// Calls an entry point whose last argument receives its value.
template <class Value, class Entry, class... Arguments>
StoreResult<Value> fetch(Entry* inEntry, Arguments... inArguments)
{
    Value value{};
    const int error = call(inEntry, inArguments..., &value);
    return {error, error == StoreError::kNone ? value : Value{}};
}

/// These two copy what the library owns.
template <class... Arguments>
StoreResult<TqString> fetchText(Arguments... inArguments)
{
    const auto text = fetch<const char*>(inArguments...);
    return {text.error, text.value};
}

template <class... Arguments>
StoreResult<RVXSession::Names> fetchNames(Arguments... inArguments)
{
    const auto list = fetch<const char* const*>(inArguments...);
    RVXSession::Names names;
    for (const char* const* name = list.value; name && *name; ++name)
        names.emplace_back(*name);
    return {list.error, names};
}

} // namespace

void setLodoFolder(const TqString& inFolder)
{
    gLodoFolder.exchange(inFolder);
}

TqString getLodoFolder()
{
    return gLodoFolder.get();
}

os::Library loadLodoLibrary()
{
    if (const TqString folder = getLodoFolder(); !folder.empty())
        return loadFrom(folder);
    const TqString ownFolder = os::getOwnLibraryFolder();
    os::Library library = ownFolder.empty() ? nullptr : loadFrom(ownFolder);
    return library ? std::move(library) : os::loadLibrary(kLibraryName);
}

void RVXSession::open(SessionRole inRole, DomainType inType)
{
    close();
    mDomainType = inType;
    if (inRole != SessionRole::kMaster)
        return;

    mLibrary = loadLodoLibrary();
    findEntryPoints();
    mStoreSession = fetch<Handle>(mEntries.rvxOpenSessionNoCreate).value;
    if (mStoreSession)
        mPayloadSession = fetch<Handle>(mEntries.lodoOpenSession).value;
    else
        close();
}

void RVXSession::close()
{
    if (mStoreSession)
        call(mEntries.rvxCloseSession, std::exchange(mStoreSession, nullptr));
    if (mPayloadSession)
        call(mEntries.lodoCloseSession, std::exchange(mPayloadSession, nullptr));
    mEntries = {};
    mLibrary.reset();
}

void RVXSession::findEntryPoints()
{
    os::getLibraryEntry(mLibrary, "rvxOpenSessionNoCreate", mEntries.rvxOpenSessionNoCreate);
    os::getLibraryEntry(mLibrary, "rvxCloseSession", mEntries.rvxCloseSession);
    os::getLibraryEntry(mLibrary, "rvxGetDomainDataSubdomains", mEntries.rvxGetDomainDataSubdomains);
    os::getLibraryEntry(mLibrary, "rvxGetDomainDataKeys", mEntries.rvxGetDomainDataKeys);
    os::getLibraryEntry(mLibrary, "rvxGetDomainData", mEntries.rvxGetDomainData);
    os::getLibraryEntry(mLibrary, "rvxSetDomainData", mEntries.rvxSetDomainData);
    os::getLibraryEntry(mLibrary, "rvxRemoveDomainData", mEntries.rvxRemoveDomainData);
    os::getLibraryEntry(mLibrary, "lodoOpenSession", mEntries.lodoOpenSession);
    os::getLibraryEntry(mLibrary, "lodoCloseSession", mEntries.lodoCloseSession);
    os::getLibraryEntry(mLibrary, "lodoGetCollectionPayloads", mEntries.lodoGetCollectionPayloads);
    os::getLibraryEntry(mLibrary, "lodoGetPayloadDataKeys", mEntries.lodoGetPayloadDataKeys);
    os::getLibraryEntry(mLibrary, "lodoGetPayloadData", mEntries.lodoGetPayloadData);
    os::getLibraryEntry(mLibrary, "lodoGetPayloads", mEntries.lodoGetPayloads);
    os::getLibraryEntry(mLibrary, "lodoGetLastModTime", mEntries.lodoGetLastModTime);
    os::getLibraryEntry(mLibrary, "rvxGetLastModTime", mEntries.rvxGetLastModTime);
}

StoreResult<RVXSession::Names> RVXSession::listDomains(DomainType inType) const
{
    if (inType != DomainType::kInstaller)
        return fetchNames(mEntries.rvxGetDomainDataSubdomains, mStoreSession, inType);
    if (lacksPayloadSession())
        return {StoreError::kNoPayloadSession};
    return fetchNames(mEntries.lodoGetCollectionPayloads, mPayloadSession, kDomainCollectionKind,
                      kDomainCollection);
}

StoreResult<RVXSession::Names> RVXSession::listKeys(DomainType inType, const TqString& inDomain) const
{
    if (inType != DomainType::kInstaller)
        return fetchNames(mEntries.rvxGetDomainDataKeys, mStoreSession, inType, inDomain.c_str());
    if (lacksPayloadSession())
        return {StoreError::kNoPayloadSession};
    return fetchNames(mEntries.lodoGetPayloadDataKeys, mPayloadSession, inDomain.c_str(), inType);
}

StoreResult<TqString> RVXSession::getValue(DomainType inType, const TqString& inDomain,
                                           const TqString& inKey) const
{
    if (inType == DomainType::kInstaller)
        return getPayloadValue(inDomain, inKey);
    return fetchText(mEntries.rvxGetDomainData, mStoreSession, inType, inDomain.c_str(), inKey.c_str());
}

int RVXSession::setValue(DomainType inType, const TqString& inDomain, const TqString& inKey,
                         const TqString& inValue)
{
    if (isOpen() && inType == DomainType::kInstaller)
        return StoreError::kNotSupported;
    return call(mEntries.rvxSetDomainData, mStoreSession, inType, inDomain.c_str(), inKey.c_str(),
                inValue.c_str());
}

int RVXSession::removeValue(DomainType inType, const TqString& inDomain, const TqString& inKey)
{
    if (isOpen() && inType == DomainType::kInstaller)
        return StoreError::kNotSupported;
    return call(mEntries.rvxRemoveDomainData, mStoreSession, inType, inDomain.c_str(), inKey.c_str());
}

StoreResult<TqString> RVXSession::getPayloadValue(const TqString& inPayload, const TqString& inKey) const
{
    if (lacksPayloadSession())
        return {StoreError::kNoPayloadSession};
    return fetchText(mEntries.lodoGetPayloadData, mPayloadSession, inPayload.c_str(), DomainType::kInstaller,
                     inKey.c_str());
}

StoreResult<std::uint32_t> RVXSession::getPayloadTime() const
{
    return fetch<std::uint32_t>(mEntries.lodoGetLastModTime);
}

StoreResult<std::uint32_t> RVXSession::getStoreTime() const
{
    return fetch<std::uint32_t>(mEntries.rvxGetLastModTime);
}

} // namespace TqObjects
