#pragma once

#include <host/foundation/Unknown.h>

#include <concepts>
#include <cstddef>
#include <utility>

namespace ZUL {

/// A counted handle to the interface T of a component object, or an empty one.
/// Different handles to one object may be used on different threads; one handle may not.
template <class T>
class InterfaceRef
{
public:
    InterfaceRef() = default;
    InterfaceRef(std::nullptr_t) {}

    /// Stays empty when the object is already being destroyed.
    explicit InterfaceRef(T* inObject) : mObject(inObject && inObject->AddRef() ? inObject : nullptr) {}

    InterfaceRef(const InterfaceRef& inOther) : InterfaceRef(inOther.mObject) {}
    InterfaceRef(InterfaceRef&& inOther) noexcept : mObject(std::exchange(inOther.mObject, nullptr)) {}

    /// Implicit where T is a base of U. Otherwise asks the object for T, and stays empty when it has none.
    template <class U>
    explicit(!std::convertible_to<U*, T*>) InterfaceRef(const InterfaceRef<U>& inOther)
    {
        if constexpr (std::convertible_to<U*, T*>)
            *this = InterfaceRef(static_cast<T*>(inOther.Get()));
        else
            *this = Query(inOther.Get());
    }

    ~InterfaceRef()
    {
        if (mObject)
            mObject->Release();
    }

    InterfaceRef& operator=(InterfaceRef inOther) noexcept
    {
        std::swap(mObject, inOther.mObject);
        return *this;
    }

    /// Takes over a reference that was already added.
    static InterfaceRef Adopt(T* inObject)
    {
        InterfaceRef handle;
        handle.mObject = inObject;
        return handle;
    }

    /// Asks inObject, which may be null, for T.
    template <class U>
    static InterfaceRef Query(U* inObject)
    {
        void* found = nullptr;
        if (inObject)
            inObject->QueryInterface(T::kIID, &found);
        return Adopt(static_cast<T*>(found));
    }

    /// Raises NullInterfaceException for an empty handle.
    T& operator*() const
    {
        if (!mObject)
            throw NullInterfaceException();
        return *mObject;
    }

    T* operator->() const { return &**this; }
    T* Get() const { return mObject; }
    explicit operator bool() const { return mObject != nullptr; }
    bool operator==(std::nullptr_t) const { return mObject == nullptr; }

private:
    T* mObject = nullptr;
};

/// Handles are equal when they hold the same object, whichever of its interfaces they see.
template <class T, class U>
bool operator==(const InterfaceRef<T>& inLeft, const InterfaceRef<U>& inRight)
{
    if (!inLeft || !inRight)
        return !inLeft && !inRight;
    const auto left = InterfaceRef<ZULUnknown>::Query(inLeft.Get());
    const auto right = InterfaceRef<ZULUnknown>::Query(inRight.Get());
    if (!left || !right)
        throw IllegalComparisonException();
    return left.Get() == right.Get();
}

/// Asks the object for T. Raises NullInterfaceException when there is no object or it has no T.
template <class T, class U>
InterfaceRef<T> Require(const InterfaceRef<U>& inObject)
{
    InterfaceRef<T> found(inObject);
    if (!found)
        throw NullInterfaceException();
    return found;
}

} // namespace ZUL
