// The pump thread's status table. Entries that are taken out die behind the lock, and their handlers with
// them.

#include "runtime/RelaywireThread.h"

#include "protocol/Diagnostics.h"

#include <algorithm>
#include <utility>

namespace TqObjects {

using namespace RelaywireUtils;

namespace {

/// A shorter interval is a burst, which says nothing about the application's rhythm.
constexpr double kShortestCountedInterval = 10;

/// An interval of this many averages means that the application is, or was, busy.
constexpr double kOverdueFactor = 10;

} // namespace

int RelaywireThread::findPing(const TqString& inName) const
{
    const ObjectLock lock(*this);
    const auto entry = std::ranges::find(mEntries, inName, &PingData::name);
    return entry == mEntries.end() ? -1 : static_cast<int>(entry - mEntries.begin());
}

bool RelaywireThread::setPingValue(const TqString& inName, const TqString& inValue)
{
    if (inName.empty())
        return false;
    PingData removed;
    const ObjectLock lock(*this);
    if (inName == Query::kStatus)
        measurePump(inValue);

    const int index = findPing(inName);
    if (index >= 0 && inValue.empty()) {
        removed = std::move(mEntries[index]);
        mEntries.erase(mEntries.begin() + index);
    } else if (index >= 0) {
        mEntries[index].value = inValue;
    } else if (!inValue.empty()) {
        mEntries.push_back({inName, inValue});
    }
    return true;
}

void RelaywireThread::measurePump(const TqString& inStatus)
{
    const double interval = getTimeSinceLastPump();
    if (inStatus == Status::kPumping && interval > kShortestCountedInterval) {
        if (mAveragePumpInterval == 0)
            mAveragePumpInterval = interval;
        else if (interval < mAveragePumpInterval * kOverdueFactor)
            mAveragePumpInterval = (mAveragePumpInterval + interval) / 2;
    }
    if (inStatus == Status::kPumping || inStatus == Status::kIdle)
        mLastPumpTime = os::nowMs();
}

double RelaywireThread::getTimeSinceLastPump() const
{
    return mLastPumpTime == 0 ? 0 : std::max(0.0, os::nowMs() - mLastPumpTime);
}

TqString RelaywireThread::getPingValue(const TqString& inName) const
{
    const ObjectLock lock(*this);
    const int index = findPing(inName);
    if (index < 0)
        return {};
    const TqString& value = mEntries[index].value;
    const bool isOverdue = inName == Query::kStatus && value == Status::kIdle && mAveragePumpInterval != 0 &&
                           getTimeSinceLastPump() > mAveragePumpInterval * kOverdueFactor;
    return isOverdue ? Status::kBusy : value.view();
}

bool RelaywireThread::isIdle() const
{
    return getPingValue(Query::kStatus) == Status::kIdle;
}

bool RelaywireThread::setPingHandler(const TqString& inName, std::shared_ptr<MsgHandler> inHandler)
{
    const ObjectLock lock(*this);
    if (findPing(inName) < 0 && !setPingValue(inName, inName))
        return false;
    mEntries[findPing(inName)].handler.swap(inHandler);
    return true;
}

std::shared_ptr<MsgHandler> RelaywireThread::getPingHandler(const TqString& inName) const
{
    const ObjectLock lock(*this);
    const int index = findPing(inName);
    return index < 0 ? nullptr : mEntries[index].handler;
}

bool RelaywireThread::setPingTimeout(const TqString& inName, int inSeconds)
{
    const ObjectLock lock(*this);
    const int index = findPing(inName);
    if (index >= 0)
        mEntries[index].expiry = inSeconds == 0 ? 0 : os::nowSeconds() + inSeconds;
    return index >= 0;
}

void RelaywireThread::purgeExpiredPings()
{
    std::vector<PingData> removed;
    const ObjectLock lock(*this);
    const std::int64_t now = os::nowSeconds();
    const auto expired =
        std::stable_partition(mEntries.begin(), mEntries.end(), [now](const PingData& inEntry) {
            return inEntry.expiry == 0 || inEntry.expiry > now;
        });
    removed.assign(expired, mEntries.end());
    mEntries.erase(expired, mEntries.end());
}

bool RelaywireThread::isNotForwardName(const TqString& inName)
{
    return inName != Query::kForwardMessages && inName != Query::kForwardLogs &&
           inName != Query::kForwardErrors;
}

void RelaywireThread::appendDiagnostics(TqString& ioReport, const TqString& inPath) const
{
    const ObjectLock lock(*this);
    const TqString node = concat(inPath, "/thread");
    appendBranch(ioReport, node, "Thread", mStream ? mStream->getName() : mRequestedMailbox);
    appendLeaf(ioReport, concat(node, "/avgpump"), "Avg. pump interval", concat(mAveragePumpInterval, "ms"));
    appendLeaf(ioReport, concat(node, "/lastpump"), "Last pump", concat(getTimeSinceLastPump(), "ms ago"));
    if (!mEntries.empty())
        appendBranch(ioReport, concat(node, "/ping"), "Ping", concat(mEntries.size()));
    for (const PingData& entry : mEntries)
        entry.appendDiagnostics(ioReport, concat(node, "/ping"));
}

void RelaywireThread::PingData::appendDiagnostics(TqString& ioReport, const TqString& inParentPath) const
{
    const TqString node = concat(inParentPath, '/', name);
    appendBranch(ioReport, node, name, value);
    appendLeaf(ioReport, concat(node, "/timeout"), "Timeout",
               expiry == 0 ? "undefined"
                           : concat("in ", expiry - os::nowSeconds(), "secs at ", timeOfDay(expiry)));
    appendLeaf(ioReport, concat(node, "/msghandler"), "Handler", handler ? "installed" : "undefined");
}

} // namespace TqObjects
