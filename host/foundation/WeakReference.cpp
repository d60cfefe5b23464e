/*
 * Counts the strong references to an object and hands out new ones only while some are left. Bind
 * starts the count at 1, and the Release that brings it to 0 answers true, after which AddRef
 * gives null.
 */
#include <host/foundation/WeakReference.h>

#include <host/foundation/Contract.h>

#include <chrono>
#include <thread>

namespace ZUL {
namespace {

/// Waits a little longer each time, so that threads that contend for one count take turns.
class BackOff
{
public:
    void Wait()
    {
        // Successive waits pause 1, 2, 4, 8 and 16 times, then sleep and start over.
        if (mSpins > kMostSpins) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            mSpins = 1;
            return;
        }
        for (int i = 0; i < mSpins; ++i)
            PauseProcessor();
        mSpins *= 2;
    }

private:
    static constexpr int kMostSpins = 16;

    static void PauseProcessor()
    {
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#else
        std::this_thread::yield();
#endif
    }

    int mSpins = 1;
};

} // namespace

void ZULReferenceBroker::Bind(ZULUnknown* inObject)
{
    tzacore::utility::InputContract(inObject && !mObject, "inObject != NULL && mObject == NULL");
    mObject = inObject;
    mStrongCount = 1;
}

ZULUnknown* ZULReferenceBroker::AddRef() noexcept
{
    for (BackOff backOff;; backOff.Wait()) {
        std::uint32_t count = mStrongCount;
        if (count == 0)
            return nullptr;
        // Fails when another thread has changed the count since it was read. A plain increment
        // could revive an object whose count had just reached 0.
        if (mStrongCount.compare_exchange_strong(count, count + 1))
            return mObject;
    }
}

bool ZULReferenceBroker::Release() noexcept
{
    if (!mObject || --mStrongCount != 0)
        return false;
    mObject = nullptr;
    return true;
}

} // namespace ZUL
