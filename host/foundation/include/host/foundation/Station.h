#pragma once

#include <host/foundation/Message.h>

/// Stations: named places where messages are broadcast to listeners.
///
/// Everything here is safe on any thread, and no lock is held while a listener runs: it may broadcast, and
/// add or remove listeners, itself included. An ID that is empty or not registered is harmless everywhere.
namespace ZUL {

using ImmutableString = std::string;

/// Always registered. The directory monitor reports here.
inline constexpr std::string_view kStation_DirectoryChange = "ZUL.Station.DirectoryChange";

/// Stations do not own their listeners: remove one before destroying it.
class Listener
{
public:
    virtual ~Listener() = default;

    /// Runs on the thread that broadcasts. An exception ends the broadcast and passes to its caller.
    virtual void ReceiveMessage(const Message& inMessage) = 0;
};

namespace StationRegistry {

/// Does nothing for an ID that is registered already.
void RegisterStation(std::string_view inID);
ImmutableString RegisterUniqueStation();
bool FindStation(std::string_view inID);

/// Forgets the station's listeners. Messages that were posted to it and not yet delivered are dropped.
void DisposeStation(std::string_view inID);

} // namespace StationRegistry

namespace StationUtils {

/// Adding a listener twice adds it once. It does not hear a broadcast that is already under way.
void AddListener(std::string_view inID, Listener* inListener);

/// When this returns, no other thread is inside the listener for this station, and none will enter it.
/// So do not call it while holding a lock that the listener takes.
void RemoveListener(std::string_view inID, Listener* inListener);

/// Delivers on this thread, in the order in which the listeners were added.
void BroadcastMessage(std::string_view inID, const Message& inMessage);

/// Returns at once; the UI thread broadcasts a copy when it next pumps.
void PostMessageToUIThread(std::string_view inID, const Message& inMessage);

} // namespace StationUtils

/// Names a station without owning it.
class Station
{
public:
    explicit Station(std::string_view inID) : mID(inID) {}

    const ImmutableString& GetID() const { return mID; }

private:
    ImmutableString mID;
};

} // namespace ZUL
