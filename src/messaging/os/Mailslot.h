#pragma once

#include "core/TqString.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

namespace TqObjects::os {

class Descriptor;

/// A named queue of messages with one reader, its owner, and any number of writers among the processes of
/// one user. Messages of any size arrive whole and in order, and a writer never waits for the owner. A name
/// may hold any bytes; it is free again when its owner goes, however that happens, and what the owner leaves
/// behind is removed when the next mailslot is made. When the process exits, the files of the mailslots that
/// it still owns go with it. Nothing is opened through a link. Another process that
/// damages the file costs the owner what it held, never more memory than the file has, and is traced. Not
/// synchronised.
class Mailslot : public TqHeap
{
public:
    /// Null when the name is taken.
    static std::unique_ptr<Mailslot> create(const TqString& inName);

    /// Whether somebody owns the name. Asking does not disturb it.
    static bool exists(const TqString& inName);

    /// How long a writer waits at most while another writes to the same mailslot.
    static constexpr std::chrono::milliseconds kLongestTurn{2000};

    /// False when nobody owns the name, the turn did not come within inLongestWait, or the message was not
    /// stored; no piece of it arrives then, and what it took of the disk is given back.
    static bool write(const TqString& inName, std::string_view inMessage,
                      std::chrono::milliseconds inLongestWait = kLongestTurn);

    ~Mailslot() override;

    bool hasMessage() const;

    /// The oldest message. Waits only to clear away damage, and then for a turn at most.
    std::optional<TqString> read();

private:
    Mailslot(TqString inPath, std::unique_ptr<Descriptor> inSpool, std::uint64_t inReadPosition);
    void releaseReadSpace();
    void resetDamaged();
    void removeOwnFile() const;

    friend class LiveMailslots;

    TqString mPath;
    std::unique_ptr<Descriptor> mSpool;
    std::uint64_t mReadPosition;
    std::uint64_t mReleasedPosition = 0;
};

} // namespace TqObjects::os
