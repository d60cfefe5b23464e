#pragma once

#include <ortiva/Types.h>

#include <host/foundation/Component.h>
#include <host/foundation/CriticalSection.h>

#include <cstring>
#include <new>

namespace Ortiva {

/// The base of a component class of which at most one object exists. The object is built in static storage
/// by the first Get, destroyed by its last Release, and built anew by the next Get. Safe on any thread.
///
/// The constructor and the destructor run under the class's lock and must not put the object into a handle.
template <class Derived, class... Bases>
class StaticSingleton : public ZUL::Implements<Derived, Bases...>
{
public:
    /// Takes no lock while the object exists. An exception of the constructor passes to the caller, and the
    /// next call tries again.
    static InterfaceRef<Derived> Get()
    {
        // Counting first keeps a last Release on another thread from destroying what is about to be answered.
        if (++mCount <= 0)
            Construct();
        return InterfaceRef<Derived>::Adopt(Object());
    }

    static ZUL::CriticalSection& GetLock()
    {
        static ZUL::CriticalSection lock;
        return lock;
    }

    ZUL::ZULUnknown* AddRef() noexcept final
    {
        ++mCount;
        return this->Identity();
    }

    void Release() noexcept final
    {
        if (--mCount == 0)
            DestroyUnlessTaken();
    }

private:
    static constexpr std::int32_t kSingletonNotConstructed = -10'000'000;

    static void* Storage()
    {
        alignas(Derived) static std::byte storage[sizeof(Derived)];
        return storage;
    }

    static Derived* Object() { return std::launder(static_cast<Derived*>(Storage())); }

    static void Construct()
    {
        const std::lock_guard lock(GetLock());
        if (mCount >= 0)
            return;
        try {
            new (Storage()) Derived();
        } catch (...) {
            --mCount;
            throw;
        }
        mCount -= kSingletonNotConstructed;
    }

    static void DestroyUnlessTaken()
    {
        const std::lock_guard lock(GetLock());
        std::int32_t unreferenced = 0;
        if (mCount.compare_exchange_strong(unreferenced, kSingletonNotConstructed)) {
            Object()->~Derived();
            std::memset(Storage(), 0, sizeof(Derived));
        }
    }

    /// The references to the object; while there is none, kSingletonNotConstructed plus the waiting callers.
    static inline std::atomic<std::int32_t> mCount = kSingletonNotConstructed;
};

} // namespace Ortiva
