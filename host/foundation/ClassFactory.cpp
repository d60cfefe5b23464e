/*
 * Maps class IDs to creation callbacks in one table for the whole process, guarded by a mutex.
 * RegisterZULClass fills it, and CreateClassInstanceRef looks up a callback and runs it, answering
 * null for an unknown ID. Registering an ID again replaces its callback.
 */
#include <host/foundation/ClassFactory.h>

#include "System.h"

#include <host/foundation/Debug.h>

#include <map>
#include <mutex>

namespace ZUL {
namespace {

constexpr std::string_view kTraceSource = "ZUL";
constexpr int kTraceLevel = 6;

struct Classes
{
    std::mutex lock;
    std::map<Guid, ClassFactory::CreateCallback> byID;
};

// Answers a copy, so that the callback runs after the lock is released and may itself create or
// register classes.
ClassFactory::CreateCallback FindClass(const Guid& inClassID)
{
    auto& classes = tzacore::system::Immortal<Classes>();
    const std::lock_guard lock(classes.lock);
    const auto found = classes.byID.find(inClassID);
    return found == classes.byID.end() ? nullptr : found->second;
}

} // namespace

void ClassFactory::RegisterZULClass(const Guid& inClassID, std::string_view inClassIDName,
                                    std::string_view inClassName, CreateCallback inCreate)
{
    // Asked first, so that the text is built only when it will be traced.
    if (tzacore::debug::TraceEnabled(kTraceSource, kTraceLevel)) {
        const std::string id = inClassIDName.empty() ? inClassID.AsUTF8() : std::string(inClassIDName);
        tzacore::debug::Trace(kTraceSource, kTraceLevel,
                              "Registered " + std::string(inClassName) + " as " + id);
    }

    auto& classes = tzacore::system::Immortal<Classes>();
    const std::lock_guard lock(classes.lock);
    // Swapped, so that whatever the replaced callback holds is released after the lock.
    classes.byID[inClassID].swap(inCreate);
}

InterfaceRef<ZULUnknown> CreateClassInstanceRef(const Guid& inClassID)
{
    const auto create = FindClass(inClassID);
    return create ? create() : nullptr;
}

} // namespace ZUL
