#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

namespace ZUL {

using MessageID = std::uint32_t;

/// Never 0. Made from the name, so that every library in the process arrives at the same ID for a type.
MessageID HashMessageTypeNameToMessageID(std::string_view inTypeName);

/// What stations deliver. Derive from MessageImpl.
class Message
{
public:
    virtual ~Message() = default;
    virtual std::unique_ptr<Message> Clone() const = 0;

    /// This message as a T, or null when it is of another type.
    template <class T>
    const T* As() const
    {
        return mID == T::ID() ? static_cast<const T*>(this) : nullptr;
    }

protected:
    explicit Message(MessageID inID) : mID(inID) {}

private:
    MessageID mID;
};

template <class Derived>
class MessageImpl : public Message
{
public:
    MessageImpl() : Message(ID()) {}

    static MessageID ID()
    {
        static const MessageID id = HashMessageTypeNameToMessageID(typeid(Derived).name());
        return id;
    }

    std::unique_ptr<Message> Clone() const final
    {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

/// A long operation has ended, well or not.
struct OperationCompleteMessage : MessageImpl<OperationCompleteMessage>
{};

struct UpdateOperationProgressMessage : MessageImpl<UpdateOperationProgressMessage>
{
    explicit UpdateOperationProgressMessage(float inProgress) : progress(inProgress) {}

    float progress; ///< from 0 to 1
};

struct UpdateOperationDescriptionMessage : MessageImpl<UpdateOperationDescriptionMessage>
{
    explicit UpdateOperationDescriptionMessage(std::u16string inDescription)
        : description(std::move(inDescription))
    {}

    std::u16string description;
};

} // namespace ZUL
