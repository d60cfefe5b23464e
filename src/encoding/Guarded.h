#pragma once

#include <mutex>
#include <utility>

namespace Ortiva {

/// A value that one thread may replace while another reads it. Readers get a copy, and the former value is
/// destroyed outside the lock, so that no foreign code runs under it.
template <class T>
class Guarded
{
public:
    T Get() const
    {
        const std::lock_guard lock(mLock);
        return mValue;
    }

    void Set(T inValue)
    {
        const std::lock_guard lock(mLock);
        std::swap(mValue, inValue);
    }

private:
    mutable std::mutex mLock;
    T mValue;
};

} // namespace Ortiva
