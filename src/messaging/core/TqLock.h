#pragma once

#include "core/TqHeap.h"

#include <cstdint>
#include <mutex>

namespace TqObjects {

/// A lock that its holder may enter again. The thread that makes one while no other exists becomes the
/// library's main thread.
class TqLock : public TqHeap
{
public:
    TqLock();
    ~TqLock() override;

    void enter() { mMutex.lock(); }
    void leave() { mMutex.unlock(); }

    /// A number for the calling thread; 0 on the main thread.
    static std::uint32_t getThreadId();

private:
    std::recursive_mutex mMutex;
};

/// The base of every object that threads share.
class TqLockable : public TqHeap
{
    friend class ObjectLock;
    mutable TqLock mLock;
};

/// Holds an object's lock for a scope.
class ObjectLock : public TqHeap
{
public:
    explicit ObjectLock(const TqLockable& inObject) : mLock(inObject.mLock) { mLock.enter(); }
    ~ObjectLock() override { mLock.leave(); }
    ObjectLock(const ObjectLock&) = delete;
    ObjectLock& operator=(const ObjectLock&) = delete;

private:
    TqLock& mLock;
};

} // namespace TqObjects
