#pragma once

#include <host/foundation/Component.h>

#include <memory>

namespace ZUL {

/// Keeps an object's strong count outside the object, where weak references can still read it afterwards.
class ZULReferenceBroker
{
public:
    /// Starts the count at 1. A null object, or a second call, violates the input contract.
    void Bind(ZULUnknown* inObject);

    /// Answers the object with a reference added, or null while the count is 0.
    ZULUnknown* AddRef() noexcept;

    /// True when that was the last reference; the caller then destroys the object.
    [[nodiscard]] bool Release() noexcept;

private:
    std::atomic<ZULUnknown*> mObject = nullptr;
    std::atomic<std::uint32_t> mStrongCount = 0;
};

/// Finds an object while it lives, without keeping it alive. Lock may be called on any thread.
class WeakReference
{
public:
    WeakReference() = default;
    explicit WeakReference(std::shared_ptr<ZULReferenceBroker> inBroker) : mBroker(std::move(inBroker)) {}

    /// Empty when the object is gone or has no T.
    template <class T>
    InterfaceRef<T> Lock() const
    {
        return InterfaceRef<T>(InterfaceRef<ZULUnknown>::Adopt(mBroker ? mBroker->AddRef() : nullptr));
    }

    /// True when this was ever given an object, alive or not.
    explicit operator bool() const { return mBroker != nullptr; }

private:
    std::shared_ptr<ZULReferenceBroker> mBroker;
};

class IWeakReferenceCapable : public ZULUnknown
{
public:
    static constexpr Guid kIID{"F30494F3-AFD0-4490-94B8-0ED6670526FF"};

    virtual WeakReference GetWeakReference() const = 0;
};

/// The base of a component object that can be held weakly; otherwise as Component.
/// During its constructor and its destructor, GetSelfRef and every weak reference answer an empty handle.
template <class Derived, class... Bases>
class WeakComponent : public Implements<Derived, Bases..., IWeakReferenceCapable>
{
public:
    ZULUnknown* AddRef() noexcept final { return mBroker->AddRef(); }

    void Release() noexcept final
    {
        if (mBroker->Release())
            delete this;
    }

    WeakReference GetWeakReference() const final { return WeakReference(mBroker); }

    /// For MakeComponent.
    void TakeFirstReference() { mBroker->Bind(this->Identity()); }

private:
    const std::shared_ptr<ZULReferenceBroker> mBroker = std::make_shared<ZULReferenceBroker>();
};

} // namespace ZUL
