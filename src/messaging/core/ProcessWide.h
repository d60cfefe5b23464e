#pragma once

#include <mutex>
#include <utility>

namespace TqObjects {

/// A value of the whole process, with its lock. It is made on first use and never destroyed, because the
/// pump thread still runs while the process exits. Meant for variables with static storage.
template <class Value>
class ProcessWide
{
public:
    /// Calls inAccess with the value, under the lock, and answers its result.
    template <class Access>
    auto use(Access inAccess)
    {
        const std::lock_guard lock(mMutex);
        if (!mValue)
            mValue = new Value();
        return inAccess(*mValue);
    }

    Value get()
    {
        return use([](const Value& inValue) { return inValue; });
    }

    /// Answers the former value, which therefore dies outside the lock.
    Value exchange(Value inValue)
    {
        return use([&](Value& ioValue) { return std::exchange(ioValue, std::move(inValue)); });
    }

private:
    std::mutex mMutex;
    Value* mValue = nullptr;
};

} // namespace TqObjects
