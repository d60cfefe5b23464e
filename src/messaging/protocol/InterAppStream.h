#pragma once

#include "core/TqLock.h"
#include "core/TqString.h"
#include "os/Mailslot.h"

#include <chrono>
#include <memory>

namespace TqObjects {

enum class SlotNamespace
{
    kPerUser,
    kLegacy, ///< that of older applications; only ever probed
};

/// One mailbox of this process, and the means to write to any other in its namespace. It moves bytes and
/// knows nothing of their format. Any thread may use it.
class BaseInterAppStream : public TqLockable
{
public:
    /// The receive text: what receive has read and nobody has taken yet.
    virtual bool isEmpty() const;
    virtual TqString takeBuffer();

    /// False for good when the name was taken.
    virtual bool isOpen() const = 0;

    /// False when nobody holds that mailbox, or when another process's write to it holds it longer than
    /// inLongestWait.
    virtual bool send(const TqString& inMailbox, const TqString& inText,
                      std::chrono::milliseconds inLongestWait = os::Mailslot::kLongestTurn) = 0;

    /// Appends one waiting message to the receive text.
    virtual bool receive() = 0;
    virtual bool hasMessage() const = 0;

    /// Asks without taking the name.
    virtual bool isSlotFree(const TqString& inMailbox,
                            SlotNamespace inNamespace = SlotNamespace::kPerUser) const;

    const TqString& getName() const { return mName; }

protected:
    BaseInterAppStream(TqString inName, SlotNamespace inNamespace);

    /// Empty, and then good for nothing, when the user has no id.
    const TqString& getSlotPrefix() const { return mSlotPrefix; }
    void appendReceived(const TqString& inText);

private:
    TqString mReceiveText;
    const TqString mName;
    const TqString mSlotPrefix;
};

/// The stream over a mailslot.
class WinInterAppStream : public BaseInterAppStream
{
public:
    explicit WinInterAppStream(const TqString& inName, SlotNamespace inNamespace = SlotNamespace::kPerUser);
    ~WinInterAppStream() override;

    bool isOpen() const override;
    bool send(const TqString& inMailbox, const TqString& inText,
              std::chrono::milliseconds inLongestWait = os::Mailslot::kLongestTurn) override;
    bool receive() override;
    bool hasMessage() const override;

private:
    std::unique_ptr<os::Mailslot> mSlot;
};

/// The stream that the library uses.
class InterAppStream final : public WinInterAppStream
{
public:
    using WinInterAppStream::WinInterAppStream;
};

} // namespace TqObjects
