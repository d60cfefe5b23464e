#include "core/TqLock.h"

#include <atomic>

namespace TqObjects {
namespace {

std::atomic<int> gLiveLocks;
std::atomic<std::uint32_t> gMainThread;

std::uint32_t numberOfThisThread()
{
    static std::atomic<std::uint32_t> lastNumber;
    thread_local const std::uint32_t number = ++lastNumber;
    return number;
}

} // namespace

TqLock::TqLock()
{
    if (gLiveLocks++ == 0)
        gMainThread = numberOfThisThread();
}

TqLock::~TqLock()
{
    --gLiveLocks;
}

std::uint32_t TqLock::getThreadId()
{
    const std::uint32_t number = numberOfThisThread();
    return number == gMainThread ? 0 : number;
}

} // namespace TqObjects
