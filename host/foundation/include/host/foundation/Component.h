#pragma once

#include <host/foundation/InterfaceRef.h>

#include <atomic>
#include <cstdint>
#include <type_traits>

namespace ZUL {

/// The part of a component object that does not depend on how it counts: QueryInterface and GetSelfRef.
/// The object answers for each of its bases and the interfaces that they extend, for Derived itself when
/// that declares a kIID, and for ZULUnknown.
template <class Derived, class Primary, class... Others>
class Implements : public Primary, public Others...
{
public:
    /// Hides the IDs of the bases, so that asking for a class that has none of its own does not compile.
    static constexpr std::nullptr_t kIID = nullptr;

    Implements() = default;
    Implements(const Implements&) = delete;
    Implements& operator=(const Implements&) = delete;

    ZULUnknown* AddRef() noexcept override = 0;
    void Release() noexcept override = 0;

    Result QueryInterface(const Guid& inIID, void** outInterface) noexcept override
    {
        void* const found = FindInterface(inIID);
        *outInterface = found && AddRef() ? found : nullptr;
        return *outInterface ? kResultOK : kResultNoInterface;
    }

    InterfaceRef<Derived> GetSelfRef() { return InterfaceRef<Derived>(static_cast<Derived*>(this)); }

protected:
    ZULUnknown* Identity() { return static_cast<Primary*>(this); }

    /// Override to answer further IDs, or fewer.
    virtual void* FindInterface(const Guid& inIID) noexcept
    {
        void* found = FindIn<Primary>(this, inIID);
        ((found = found ? found : FindIn<Others>(this, inIID)), ...);
        if (found)
            return found;
        if constexpr (std::is_same_v<decltype(Derived::kIID), const Guid>) {
            if (inIID == Derived::kIID)
                return static_cast<Derived*>(this);
        }
        return inIID == ZULUnknown::kIID ? Identity() : nullptr;
    }

private:
    template <class Base>
    static void* FindIn(Base* inBase, const Guid& inIID)
    {
        if constexpr (!std::is_void_v<typename Base::Extends>) {
            if (void* const found = FindIn<typename Base::Extends>(inBase, inIID))
                return found;
        }
        return inIID == Base::kIID && inIID != ZULUnknown::kIID ? inBase : nullptr;
    }
};

/// The base of an ordinary component object, which its last Release destroys:
///
///     class Preset : public ZUL::Component<Preset, IPreset, CV::ISerializeable>
///
/// Make it with MakeComponent. Its constructor must not put it into a handle.
template <class Derived, class... Bases>
class Component : public Implements<Derived, Bases...>
{
public:
    ZULUnknown* AddRef() noexcept final
    {
        ++mCount;
        return this->Identity();
    }

    void Release() noexcept final
    {
        if (--mCount == 0)
            delete this;
    }

    /// For MakeComponent.
    void TakeFirstReference() { AddRef(); }

private:
    std::atomic<std::uint32_t> mCount = 0;
};

/// Makes a Component or a WeakComponent and answers its only reference.
template <class T, class... Arguments>
InterfaceRef<T> MakeComponent(Arguments&&... inArguments)
{
    T* const object = new T(std::forward<Arguments>(inArguments)...);
    object->TakeFirstReference();
    return InterfaceRef<T>::Adopt(object);
}

} // namespace ZUL
