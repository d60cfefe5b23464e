#pragma once

#include "core/TqString.h"
#include "os/Library.h"

#include <cstdint>
#include <vector>

namespace TqObjects {

/// The parts into which the installer divides its store.
enum class DomainType : std::uint32_t
{
    kInstaller = 0,
    kTechnology = 1, ///< the one that holds the targets
    kXlr = 2,
    kXup = 3,
    kZrp = 4,
};

/// Only a master opens the store.
enum class SessionRole
{
    kMaster,
    kCache,
};

/// The results that this library tells apart; the payload library has further ones.
namespace StoreError {
inline constexpr int kNone = 0;
inline constexpr int kNoLibrary = 1; ///< also when the library lacks the entry point
inline constexpr int kNotFound = 8;
inline constexpr int kNoPayloadSession = 9;
inline constexpr int kNotSupported = 11;
} // namespace StoreError

/// The value is empty or 0 after an error.
template <class Value>
struct StoreResult
{
    int error = StoreError::kNone;
    Value value{};

    bool failed() const { return error != StoreError::kNone; }
};

/// The installer's store and payload database, reached through the installer's payload library.
/// Not synchronised.
class RVXSession
{
public:
    using Names = std::vector<TqString>;

    RVXSession() = default;
    ~RVXSession() { close(); }
    RVXSession(const RVXSession&) = delete;
    RVXSession& operator=(const RVXSession&) = delete;

    /// Without a library or a store the session stays closed, and every access answers kNoLibrary.
    void open(SessionRole inRole, DomainType inType);
    void close();
    bool isOpen() const { return mLibrary != nullptr; }
    DomainType getDomainType() const { return mDomainType; }

    /// The domains of kInstaller are the payloads of the payload database, which cannot be changed.
    StoreResult<Names> listDomains(DomainType inType) const;
    StoreResult<Names> listKeys(DomainType inType, const TqString& inDomain) const;
    StoreResult<TqString> getValue(DomainType inType, const TqString& inDomain, const TqString& inKey) const;
    int setValue(DomainType inType, const TqString& inDomain, const TqString& inKey, const TqString& inValue);
    int removeValue(DomainType inType, const TqString& inDomain, const TqString& inKey);

    StoreResult<TqString> getPayloadValue(const TqString& inPayload, const TqString& inKey) const;
    StoreResult<std::uint32_t> getPayloadTime() const;
    StoreResult<std::uint32_t> getStoreTime() const;

private:
    using Handle = void*;
    using Type = std::uint32_t;
    using Text = const char*;
    using List = const Text*;

    /// Each is null when the library lacks it.
    struct EntryPoints
    {
        int (*rvxOpenSessionNoCreate)(Handle* outSession);
        int (*rvxCloseSession)(Handle);
        int (*rvxGetDomainDataSubdomains)(Handle, Type, List* outDomains);
        int (*rvxGetDomainDataKeys)(Handle, Type, Text inDomain, List* outKeys);
        int (*rvxGetDomainData)(Handle, Type, Text inDomain, Text inKey, Text* outValue);
        int (*rvxSetDomainData)(Handle, Type, Text inDomain, Text inKey, Text inValue);
        int (*rvxRemoveDomainData)(Handle, Type, Text inDomain, Text inKey);
        int (*lodoOpenSession)(Handle* outSession);
        int (*lodoCloseSession)(Handle);
        int (*lodoGetCollectionPayloads)(Handle, std::uint32_t inKind, Text inCollection, List* outPayloads);
        int (*lodoGetPayloadDataKeys)(Handle, Text inPayload, Type, List* outKeys);
        int (*lodoGetPayloadData)(Handle, Text inPayload, Type, Text inKey, Text* outValue);
        int (*lodoGetPayloads)(Handle, Text inFamily, Text inProduct, List* outPayloads);
        int (*lodoGetLastModTime)(std::uint32_t* outTime);
        int (*rvxGetLastModTime)(std::uint32_t* outTime);
    };

    void findEntryPoints();
    bool lacksPayloadSession() const { return isOpen() && !mPayloadSession; }

    EntryPoints mEntries{};
    os::Library mLibrary;
    Handle mStoreSession = nullptr;
    Handle mPayloadSession = nullptr;
    DomainType mDomainType = DomainType::kTechnology;
};

/// The only folder from which the payload library is loaded. While none is set, the library is looked for
/// beside this one and then in the system's order.
void setLodoFolder(const TqString& inFolder);
TqString getLodoFolder();
os::Library loadLodoLibrary();

} // namespace TqObjects
