/*
 * Carries text between processes through mailslots and collects what arrives. The constructor
 * fixes the slot prefix by namespace and tries to create the stream's own slot; receive then moves
 * one message at a time from that slot to the receive text, which takeBuffer empties. The object's
 * lock guards the text and the reading of the slot, while send needs only the prefix, which is
 * constant, and takes no lock.
 */
#include "protocol/InterAppStream.h"

#include "os/Mailslot.h"
#include "os/UserIds.h"

#include <utility>

namespace TqObjects {
namespace {

TqString slotPrefixOf(SlotNamespace inNamespace)
{
    if (inNamespace == SlotNamespace::kLegacy)
        return R"(\\.\mailslot\Qov_and_Zela_)";
    const TqString userId = os::getUserId();
    // With an empty prefix the constructor creates no slot and send returns false.
    return userId.empty() ? TqString() : concat(R"(\\.\mailslot\vantrel\)", userId, '\\');
}

} // namespace

BaseInterAppStream::BaseInterAppStream(TqString inName, SlotNamespace inNamespace)
    : mName(std::move(inName)), mSlotPrefix(slotPrefixOf(inNamespace))
{}

bool BaseInterAppStream::isEmpty() const
{
    const ObjectLock lock(*this);
    return mReceiveText.empty();
}

TqString BaseInterAppStream::takeBuffer()
{
    const ObjectLock lock(*this);
    // Reading and emptying share one lock, so text that another thread appends is either returned
    // now or kept for the next call.
    return std::exchange(mReceiveText, {});
}

bool BaseInterAppStream::isSlotFree(const TqString& inMailbox, SlotNamespace inNamespace) const
{
    return !os::Mailslot::exists(concat(slotPrefixOf(inNamespace), inMailbox));
}

void BaseInterAppStream::appendReceived(const TqString& inText)
{
    const ObjectLock lock(*this);
    mReceiveText << inText;
}

WinInterAppStream::WinInterAppStream(const TqString& inName, SlotNamespace inNamespace)
    : BaseInterAppStream(inName, inNamespace)
{
    if (!getSlotPrefix().empty())
        mSlot = os::Mailslot::create(concat(getSlotPrefix(), inName));
}

WinInterAppStream::~WinInterAppStream() = default;

bool WinInterAppStream::isOpen() const
{
    return mSlot != nullptr;
}

bool WinInterAppStream::send(const TqString& inMailbox, const TqString& inText,
                             std::chrono::milliseconds inLongestWait)
{
    return !getSlotPrefix().empty() &&
           os::Mailslot::write(concat(getSlotPrefix(), inMailbox), inText, inLongestWait);
}

bool WinInterAppStream::receive()
{
    // Held over both steps, so that messages are appended in the order in which they were read.
    // appendReceived locks the same object again, so the lock must allow nesting.
    const ObjectLock lock(*this);
    const std::optional<TqString> message = mSlot ? mSlot->read() : std::nullopt;
    if (message)
        appendReceived(*message);
    return message.has_value();
}

bool WinInterAppStream::hasMessage() const
{
    const ObjectLock lock(*this);
    return mSlot && mSlot->hasMessage();
}

} // namespace TqObjects
