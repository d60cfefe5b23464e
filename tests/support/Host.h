#pragma once

#include "support/Eventually.h"
#include "support/Sandbox.h"

#include <host/foundation/Station.h>

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace Testing {

/// A path as the libraries take it.
std::u16string Wide(const std::filesystem::path& inPath);

/// Pumps the UI thread's queue until inDone answers true; it is asked again after each delivery.
/// False when nothing arrives for a minute, so that a lost message fails a test instead of hanging it.
[[nodiscard]] bool PumpUntil(const std::function<bool()>& inDone);

/// 1 while the directory monitor watches a folder, otherwise 0.
std::size_t CountInotifyInstances();

/// Keeps a copy of every message, from whichever thread.
class MessageLog : public ZUL::Listener
{
public:
    void ReceiveMessage(const ZUL::Message& inMessage) override;

    /// The messages of type T so far, in order.
    template <class T>
    std::vector<T> All() const
    {
        const std::lock_guard lock(mLock);
        std::vector<T> found;
        for (const auto& message : mMessages) {
            if (const T* const typed = message->As<T>())
                found.push_back(*typed);
        }
        return found;
    }

private:
    mutable std::mutex mLock;
    std::vector<std::unique_ptr<ZUL::Message>> mMessages;
};

/// Turns the trace source "Ortiva" on while it exists and collects the lines.
class TraceCapture
{
public:
    TraceCapture();
    ~TraceCapture();

    std::string Text() const;

private:
    mutable std::mutex mLock;
    std::string mText;
};

/// Turns a debug switch on while it exists.
class DebugSwitch
{
public:
    explicit DebugSwitch(std::string inName);
    ~DebugSwitch();

private:
    std::string mName;
};

} // namespace Testing
