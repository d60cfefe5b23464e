/*
 * Delivers messages to the listeners that are registered under a station's ID. One process-wide
 * switchboard keeps the stations and the calls under way behind one mutex, and the registry and
 * utility functions forward to it. A broadcast gives the mutex up while a listener runs, so that
 * the listener may call back in, and records the call so that a removal on another thread can wait
 * for it. A posted message joins the UI thread's queue and is broadcast from there.
 */
#include <host/foundation/Station.h>

#include "System.h"

#include <host/foundation/Guid.h>
#include <host/foundation/UIThread.h>

#include <boost/crc.hpp>

#include <algorithm>
#include <condition_variable>
#include <list>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace ZUL {
namespace {

/// A call of a listener that is under way.
struct Delivery
{
    std::string_view station;
    Listener* listener;
    std::thread::id thread;
};

class Switchboard
{
public:
    Switchboard() { Register(kStation_DirectoryChange); }

    void Register(std::string_view inID)
    {
        const std::lock_guard lock(mLock);
        // An ID that is already registered keeps its listeners, and an empty one is ignored.
        if (!inID.empty())
            mStations.try_emplace(std::string(inID), std::make_shared<Listeners>());
    }

    /// Expires when the station is disposed of, and stays so when its ID is registered again.
    std::weak_ptr<const void> GetRegistration(std::string_view inID)
    {
        const std::lock_guard lock(mLock);
        const auto found = mStations.find(inID);
        // An unknown ID gives an empty pointer, which counts as expired. FindStation relies on
        // this.
        return found == mStations.end() ? nullptr : found->second;
    }

    void Dispose(std::string_view inID)
    {
        const std::lock_guard lock(mLock);
        // The map holds the only lasting owner, so this is what makes the registrations expire.
        mStations.erase(std::string(inID));
    }

    void Add(std::string_view inID, Listener* inListener)
    {
        const std::lock_guard lock(mLock);
        // A listener is listed once per station at most, so it gets each message once however
        // often it was added.
        if (Listeners* const listeners = Find(inID); listeners && inListener && !Listens(inID, inListener))
            listeners->push_back(inListener);
    }

    // Takes the listener off, then waits until no other thread is inside it for this station.
    // Calls on this thread do not count, so a listener can remove itself while it receives a
    // message.
    void Remove(std::string_view inID, Listener* inListener)
    {
        std::unique_lock lock(mLock);
        Listeners* const listeners = Find(inID);
        // Say threads A and B are both inside the listener. A removes it and waits for B. B then
        // finds nothing to remove, returns at once and ends its delivery, which wakes A.
        const bool removedHere = listeners && std::erase(*listeners, inListener) > 0;

        // Two threads inside a listener that removes itself must not wait for each other.
        if (!removedHere && IsInside(inID, inListener, std::equal_to()))
            return;
        mDeliveryEnded.wait(lock, [&] { return !IsInside(inID, inListener, std::not_equal_to()); });
    }

    void Broadcast(const std::string& inID, const Message& inMessage)
    {
        std::unique_lock lock(mLock);
        const Listeners* const listeners = Find(inID);
        // This loops over a copy, because the list can change or go away while the lock is given
        // up.
        for (Listener* const listener : listeners ? *listeners : Listeners()) {
            // An earlier listener in this round may have removed this one or disposed of the
            // station.
            if (Listens(inID, listener)) {
                const DeliveryScope scope(*this, lock, {inID, listener, std::this_thread::get_id()});
                listener->ReceiveMessage(inMessage);
            }
        }
    }

private:
    using Listeners = std::vector<Listener*>;

    /// Records a delivery and gives the lock up for as long as it lasts.
    class DeliveryScope
    {
    public:
        // The entry is made before the lock is given up, so no removal can slip in between the
        // check in Broadcast and the record of the call.
        DeliveryScope(Switchboard& ioBoard, std::unique_lock<std::mutex>& ioLock, const Delivery& inDelivery)
            : mBoard(ioBoard), mHeld(ioLock),
              mEntry(ioBoard.mDeliveries.insert(ioBoard.mDeliveries.end(), inDelivery))
        {
            mHeld.unlock();
        }

        ~DeliveryScope()
        {
            mHeld.lock();
            mBoard.mDeliveries.erase(mEntry);
            // The waiting threads may be interested in different listeners, so all of them have to
            // look.
            mBoard.mDeliveryEnded.notify_all();
        }

    private:
        Switchboard& mBoard;
        std::unique_lock<std::mutex>& mHeld;
        // A list keeps this iterator valid while other threads add and erase their own deliveries.
        std::list<Delivery>::iterator mEntry;
    };

    Listeners* Find(std::string_view inID)
    {
        const auto found = mStations.find(inID);
        return found == mStations.end() ? nullptr : found->second.get();
    }

    bool Listens(std::string_view inID, Listener* inListener)
    {
        const Listeners* const listeners = Find(inID);
        return listeners && std::find(listeners->begin(), listeners->end(), inListener) != listeners->end();
    }

    /// Whether a thread that compares so to this one is inside the listener.
    template <class Comparison>
    bool IsInside(std::string_view inID, Listener* inListener, Comparison inToThisThread) const
    {
        return std::any_of(mDeliveries.begin(), mDeliveries.end(), [&](const Delivery& inDelivery) {
            return inDelivery.listener == inListener && inDelivery.station == inID &&
                   inToThisThread(inDelivery.thread, std::this_thread::get_id());
        });
    }

    std::mutex mLock;
    std::condition_variable mDeliveryEnded;
    std::map<std::string, std::shared_ptr<Listeners>, std::less<>> mStations;
    std::list<Delivery> mDeliveries;
};

Switchboard& Stations()
{
    return tzacore::system::Immortal<Switchboard>();
}

} // namespace

MessageID HashMessageTypeNameToMessageID(std::string_view inTypeName)
{
    boost::crc_32_type checksum;
    checksum.process_bytes(inTypeName.data(), inTypeName.size());
    // A checksum of 0 becomes 1, so no type name gets the ID 0.
    return std::max<MessageID>(checksum.checksum(), 1);
}

void StationRegistry::RegisterStation(std::string_view inID)
{
    Stations().Register(inID);
}

ImmutableString StationRegistry::RegisterUniqueStation()
{
    ImmutableString id = "ZUL.Station." + tzacore::utility::Guid::CreateUnique().AsUTF8();
    Stations().Register(id);
    return id;
}

bool StationRegistry::FindStation(std::string_view inID)
{
    return !Stations().GetRegistration(inID).expired();
}

void StationRegistry::DisposeStation(std::string_view inID)
{
    Stations().Dispose(inID);
}

void StationUtils::AddListener(std::string_view inID, Listener* inListener)
{
    Stations().Add(inID, inListener);
}

void StationUtils::RemoveListener(std::string_view inID, Listener* inListener)
{
    Stations().Remove(inID, inListener);
}

void StationUtils::BroadcastMessage(std::string_view inID, const Message& inMessage)
{
    // The ID is copied because a listener may destroy the object that it belongs to.
    Stations().Broadcast(std::string(inID), inMessage);
}

void StationUtils::PostMessageToUIThread(std::string_view inID, const Message& inMessage)
{
    // The registration is taken now, so a station that is disposed of and registered again under
    // the same ID does not get messages meant for its predecessor. The message is cloned because
    // the caller's may be gone by then, and shared because std::function needs a callable that can
    // be copied.
    AsyncCallFromMainThread([id = std::string(inID), registration = Stations().GetRegistration(inID),
                             message = std::shared_ptr<const Message>(inMessage.Clone())] {
        if (!registration.expired())
            Stations().Broadcast(id, *message);
    });
}

} // namespace ZUL
