#pragma once

#include "os/Process.h"
#include "runtime/MsgHandler.h"
#include "targets/Specifier.h"

#include <atomic>
#include <memory>

namespace TqObjects {

class RelaywireContext;

namespace RelaywireData {
class PrivateData;
}

enum class EndpointRole
{
    kOrdinary,
    kMain, ///< names the process, and sends the library's own answers
};

enum class Launching
{
    kSuppressed,
    kAllowed,
};

enum class Dispatching
{
    kOnlyReceive,
    kDispatch,
};

enum class SetupMode
{
    kBackground,
    kSynchronous,
};

/// The codes in the "Error-Code" header of the library's own error answers.
namespace ErrorCode {
inline constexpr int kCannotSend = 59;
inline constexpr int kRejected = 53;
inline constexpr int kException = -29;
} // namespace ErrorCode

/// An endpoint: one named participant of the protocol, with a mailbox, two queues and its handlers. The
/// static operations are those of the process as a whole.
///
/// Any thread may call any operation. Handlers run only inside pump and waitForAnswer, on the caller's
/// thread. Failures are answered, never raised. A null context stands for the process-wide one.
class Relaywire : public TqLockable, public std::enable_shared_from_this<Relaywire>
{
public:
    using Message = TqObjects::Message;
    using Header = TqObjects::Header;
    using MsgHandler = TqObjects::MsgHandler;
    using Specifier = TqObjects::Specifier;
    using Context = std::shared_ptr<RelaywireContext>;

    /// Opens a mailbox for the resolved specifier, or for a free instance of it. The context shares the
    /// endpoint until it is closed. The first main endpoint of a process starts the library if nobody has.
    static std::shared_ptr<Relaywire> create(const TqString& inSpecifier,
                                             std::shared_ptr<MsgHandler> inHandler = {},
                                             EndpointRole inRole = EndpointRole::kOrdinary,
                                             const Context& inContext = {});
    ~Relaywire() override;

    /// Leaves the context, frees the mailbox, drops the handlers and answers what is still queued with
    /// "Timeout". A context that was made for a main endpoint goes with its last endpoint.
    void close();

    /// The name of the mailbox; empty when none could be opened.
    TqString getSpecifier() const;
    void setSpecifier(const TqString& inSpecifier);

    /// Null only while there is no process-wide context.
    Context getContext() const;

    /// Moves to another context. Null only leaves the present one.
    void setContext(const Context& inContext);

    // Sending

    /// Completes the message's addressing and serial number, and sends it. True when it reached the target's
    /// queue or mailbox, false when it failed or waits for a launched target; a failure is also answered with
    /// "Error". With inWaitSeconds the answer is that of waitForAnswer.
    bool send(Message& ioMessage, Launching inLaunching, int inWaitSeconds = 0,
              const TqString& inLaunchParameters = {});

    /// Pumps until no handler waits for the message's serial number; false when the time is up first.
    bool waitForAnswer(const Message& inMessage, int inSeconds);

    /// Writes the queued messages whose targets have come up, keeping the order for each target.
    void pumpOutgoing();

    /// These three send nothing unless the message asks for that type of answer.
    bool respond(const Message& inMessage, std::string_view inAnswerType, Message* ioAnswer = nullptr);
    bool replyResult(const Message& inMessage, const TqString& inResult);

    /// Always false, for a failing operation to answer in turn.
    bool replyError(const Message& inMessage, const TqString& inText, int inCode, int inWaitSeconds = 0);

    // Receiving

    /// Reads one mailbox message into the incoming queue. True when it then dispatched a message.
    bool processIncoming(Serial inSerial, Dispatching inDispatching);
    void receiveFromStream();

    /// Runs the message's handler, else the one for all scripts, and answers with its result.
    void dispatch(const Message& inMessage);

    bool hasIncoming() const;
    bool hasOutgoing() const;

    /// Either of the two. When there is nothing to do, the process's status becomes "IDLE".
    bool hasPendingWork() const;

    /// A handler for one serial number goes after its first answer, and with the last answer to its message.
    /// Adding and removing answer the handler that was registered for exactly that type and serial number.
    std::shared_ptr<MsgHandler> addHandler(std::shared_ptr<MsgHandler> inHandler);
    std::shared_ptr<MsgHandler> removeHandler(const TqString& inType, Serial inSerial = kNoSerial);
    std::shared_ptr<MsgHandler> findHandler(const TqString& inType, Serial inSerial = kNoSerial) const;

    /// Also cancels the time-out of that message. True when there was a handler.
    bool removeHandlersForSerial(Serial inSerial);

    void appendDiagnostics(TqString& ioReport, const TqString& inPath) const;

    // The process: start and stop

    /// Joins the network. A process does so once: false when it has before, or for an invalid specifier.
    static bool init(const TqString& inSpecifier, SetupMode inMode);

    /// Closes the context with its endpoints and its pump thread. False without one.
    static bool shutdown();

    /// Waits for a background set-up.
    static Context getGlobalContext();
    static std::shared_ptr<Relaywire> getMainEndpoint(const Context& inContext = {});
    static void setMainEndpoint(const std::shared_ptr<Relaywire>& inEndpoint, const Context& inContext = {});
    static std::shared_ptr<Relaywire> findEndpoint(const TqString& inSpecifier,
                                                   const Context& inContext = {});
    static TqString getOwnSpecifier();
    static TqString getLaunchParameters();
    static bool isStartupScreenSuppressed();

    enum PumpFlags : unsigned
    {
        kPumpIncoming = 1,
        kPumpOutgoing = 2,
        kPumpAll = kPumpIncoming | kPumpOutgoing,
    };

    /// Dispatches what has come in and writes what is queued. True when it dispatched a message.
    static bool pump(unsigned inFlags = kPumpAll, const Context& inContext = {});

    /// What the pump thread answers to other processes' queries; a handler runs on that thread.
    static bool setPingValue(const TqString& inName, const TqString& inValue);
    static TqString getPingValue(const TqString& inName);
    static bool setPingHandler(const TqString& inName, std::shared_ptr<MsgHandler> inHandler);
    static std::shared_ptr<MsgHandler> getPingHandler(const TqString& inName);

    static void diagnostics(TqString& outReport, bool inReadable);

    // The process: other applications

    /// Starts a target and returns without waiting for it. True also when it runs already; false when it is
    /// not installed or is this process.
    static bool launch(const TqString& inSpecifier, const TqString& inExtraParameters = {},
                       os::WindowState inWindow = os::WindowState::kNormal, const Context& inContext = {});
    static bool isRunning(const TqString& inSpecifier);
    static void bringToFront(const TqString& inSpecifier, const Context& inContext = {});

    /// The answer of the target's pump thread, or one of the words in Answer.
    static TqString queryTarget(const TqString& inSpecifier, const TqString& inQuery, int inTimeoutSeconds,
                                const TqString& inBody = {});

    static int getTargetCount();
    static TqString getTargetSpecifier(int inIndex);
    static TqString getDisplayName(const TqString& inApplication, const TqString& inVersion,
                                   const TqString& inLocale);

    /// Chooses the connector by name. "refresh" and "removeAll" are commands to the present one.
    static bool setConnector(const TqString& inName);
    static bool importConnector(const TqString& inName);
    static bool refreshConnector(bool inForce);
    static TqString getPayloadConfiguration(const TqString& inConnectorName, const TqString& inTarget);
    static TqString getLodoFolder();

private:
    Relaywire();

    static Context orGlobal(const Context& inContext);
    void registerExtraInstance();
    void leaveContext();

    void completeAddressing(Message& ioMessage, const Specifier& inTarget);
    bool deliver(const Message& inMessage, const TqString& inText);
    void acknowledgeLocally(const Message& inMessage);
    std::optional<std::string_view> queueForLaunch(const Message& inMessage, Launching inLaunching,
                                                   const TqString& inParameters);
    bool addTimeoutDetector(const Message& inMessage);

    void acceptFromMailbox(std::shared_ptr<Message> inMessage);
    void finishDispatch(const Message& inMessage);

    // The endpoint's own lock keeps two threads that read the mailbox from mixing up its order.
    const std::unique_ptr<RelaywireData::PrivateData> mData;
    std::atomic<bool> mHasRegisteredInstance = false;
};

} // namespace TqObjects
