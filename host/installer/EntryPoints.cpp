// The payload library's interface. The "rvx" functions see the store as domains and the "lodo" functions as
// payloads; both are the sections of one file, which is the same for every domain type and collection.
// Each function answers a Lodo::Result.

#include "Session.h"

#define LODO_ENTRY extern "C" __attribute__((visibility("default"))) int

using namespace Lodo;

namespace {

/// Every pointer is needed, and no exception may pass into the caller's C interface.
template <class... Arguments>
Result Call(void* inSession, Result (Session::*inOperation)(Arguments...), Arguments... inArguments)
{
    if (!inSession || (!inArguments || ...))
        return kBadArgument;
    try {
        return (static_cast<Session*>(inSession)->*inOperation)(inArguments...);
    } catch (const std::exception&) {
        return kFileError;
    }
}

Result Open(void** outSession)
{
    if (!outSession)
        return kBadArgument;
    *outSession = new Session;
    return kSuccess;
}

Result Close(void* inSession)
{
    delete static_cast<Session*>(inSession);
    return kSuccess;
}

Result GetTime(std::uint32_t* outTime)
{
    if (!outTime)
        return kBadArgument;
    *outTime = GetStoreTime();
    return kSuccess;
}

} // namespace

LODO_ENTRY rvxOpenSessionNoCreate(void** outSession)
{
    return Open(outSession);
}

LODO_ENTRY rvxCloseSession(void* inSession)
{
    return Close(inSession);
}

LODO_ENTRY rvxGetDomainDataSubdomains(void* inSession, std::uint32_t /*inType*/, List* outDomains)
{
    return Call(inSession, &Session::ListSections, outDomains);
}

LODO_ENTRY rvxGetDomainDataKeys(void* inSession, std::uint32_t /*inType*/, Text inDomain, List* outKeys)
{
    return Call(inSession, &Session::ListKeys, inDomain, outKeys);
}

LODO_ENTRY rvxGetDomainData(void* inSession, std::uint32_t /*inType*/, Text inDomain, Text inKey,
                            Text* outValue)
{
    return Call(inSession, &Session::GetValue, inDomain, inKey, outValue);
}

LODO_ENTRY rvxSetDomainData(void* inSession, std::uint32_t /*inType*/, Text inDomain, Text inKey,
                            Text inValue)
{
    return Call(inSession, &Session::SetValue, inDomain, inKey, inValue);
}

LODO_ENTRY rvxRemoveDomainData(void* inSession, std::uint32_t /*inType*/, Text inDomain, Text inKey)
{
    return Call(inSession, &Session::RemoveValue, inDomain, inKey);
}

LODO_ENTRY rvxGetLastModTime(std::uint32_t* outTime)
{
    return GetTime(outTime);
}

LODO_ENTRY lodoOpenSession(void** outSession)
{
    return Open(outSession);
}

LODO_ENTRY lodoCloseSession(void* inSession)
{
    return Close(inSession);
}

LODO_ENTRY lodoGetCollectionPayloads(void* inSession, std::uint32_t /*inKind*/, Text /*inCollection*/,
                                     List* outPayloads)
{
    return Call(inSession, &Session::ListSections, outPayloads);
}

LODO_ENTRY lodoGetPayloads(void* inSession, Text /*inFamily*/, Text /*inProduct*/, List* outPayloads)
{
    return Call(inSession, &Session::ListSections, outPayloads);
}

LODO_ENTRY lodoGetPayloadDataKeys(void* inSession, Text inPayload, std::uint32_t /*inType*/, List* outKeys)
{
    return Call(inSession, &Session::ListKeys, inPayload, outKeys);
}

LODO_ENTRY lodoGetPayloadData(void* inSession, Text inPayload, std::uint32_t /*inType*/, Text inKey,
                              Text* outValue)
{
    return Call(inSession, &Session::GetValue, inPayload, inKey, outValue);
}

LODO_ENTRY lodoGetLastModTime(std::uint32_t* outTime)
{
    return GetTime(outTime);
}
