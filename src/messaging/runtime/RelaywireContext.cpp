/*
 * Keeps what the endpoints of a process share: their list, the main one, the serial number counter
 * and the pump thread. create makes a context and starts its thread; install then publishes it in
 * gInstalled, after moving over the endpoints and the counter of the context it replaces, and
 * closes that one last. The list and the counter are used under the object's lock, while calls
 * into endpoints and the thread are made outside it. gLastSerial outlives each context, so that
 * one made later starts behind the number handed out last.
 */
#include "runtime/RelaywireContext.h"

#include "core/ProcessWide.h"
#include "os/Environment.h"
#include "protocol/Diagnostics.h"
#include "protocol/MessageGlobals.h"
#include "runtime/Relaywire.h"
#include "runtime/RelaywireThread.h"
#include "targets/DefaultConnector.h"

namespace TqObjects {

using namespace RelaywireUtils;

namespace {

constexpr std::string_view kLibraryVersion = "2.0";
constexpr std::string_view kLibraryBuild = "LX 4.1.28";

ProcessWide<std::shared_ptr<RelaywireContext>> gInstalled;
std::atomic<Serial> gLastSerial;

void appendMessageSettings(TqString& ioReport, const TqString& inPath)
{
    using RelaywireData::MessageGlobals;
    appendBranch(ioReport, inPath, "Messages");
    appendLeaf(ioReport, concat(inPath, "/version"), "Message Version", ProtocolVersion::kCurrent);
    appendLeaf(ioReport, concat(inPath, "/authentication"), "Authentication",
               onOrOff(MessageGlobals::getAuthentication()));
    appendLeaf(ioReport, concat(inPath, "/digest"), "Digest", onOrOff(MessageGlobals::getDigest()));
}

} // namespace

// If 41 was the last number handed out, this context begins with 42. The very first begins with 1,
// which keeps 0 free for messages that have no number yet.
RelaywireContext::RelaywireContext(TqString inSpecifier)
    : mSetupSpecifier(std::move(inSpecifier)), mNextSerial(gLastSerial + 1)
{}

std::shared_ptr<RelaywireContext> RelaywireContext::create(const TqString& inSpecifier)
{
    // The constructor is private, out of reach for make_shared. The context needs its shared owner
    // before the thread is made, because the thread is given a share of it.
    const std::shared_ptr<RelaywireContext> context(new RelaywireContext(inSpecifier));
    context->mThread = std::make_shared<RelaywireThread>(context, inSpecifier);
    context->mThread->start();
    return context;
}

RelaywireContext::~RelaywireContext()
{
    close();
}

void RelaywireContext::close()
{
    if (mThread)
        mThread->requestStop();
    // Only the installed context clears the slot; when install has already put a successor there,
    // the successor stays. The slot may have held the last share, so keepAlive holds the object
    // until its endpoints are closed.
    const auto keepAlive = gInstalled.use([this](std::shared_ptr<RelaywireContext>& ioInstalled) {
        return ioInstalled.get() == this ? std::exchange(ioInstalled, nullptr) : nullptr;
    });

    // Each is out of the list before it closes, so that none of them takes the context down once more.
    while (const auto endpoint = getEndpoint(0)) {
        removeEndpoint(*endpoint);
        endpoint->close();
    }
}

void RelaywireContext::install(const std::shared_ptr<RelaywireContext>& inContext)
{
    // Installing the present context again, or null when there is none, ends here; otherwise the
    // context would be closed by its own replacement.
    const auto former = getInstalled();
    if (former == inContext)
        return;
    if (inContext) {
        // The endpoints move before the new context is published, so whoever gets it finds them
        // there. The former then closes without them, as its list is empty of what was moved.
        if (former)
            inContext->takeOver(*former);
        gInstalled.exchange(inContext);
    }
    if (former)
        former->close();
}

void RelaywireContext::takeOver(RelaywireContext& ioFormer)
{
    // This must come before the loop, since removing the main endpoint from the former also clears
    // the former's reference to it.
    if (const auto main = ioFormer.getMainEndpoint())
        setMainEndpoint(main);
    for (const auto& endpoint : ioFormer.getEndpoints()) {
        // Added here before it is removed there, so the endpoint is at no moment without a context
        // that lists it.
        addEndpoint(endpoint);
        ioFormer.removeEndpoint(*endpoint);
    }
    // Read before our own lock is taken, so that the locks of two contexts are not held together
    // here. With 8 here and 15 there, counting goes on at 15, and no number of the former is used
    // twice.
    const Serial formerSerial = ioFormer.peekSerial();
    const ObjectLock lock(*this);
    mNextSerial = std::max(mNextSerial, formerSerial);
}

std::shared_ptr<RelaywireContext> RelaywireContext::getInstalled()
{
    return gInstalled.get();
}

std::shared_ptr<RelaywireConnector> RelaywireContext::getConnector()
{
    return getDefaultConnector();
}

TqString RelaywireContext::getSpecifier() const
{
    const auto main = getMainEndpoint();
    return main ? main->getSpecifier() : mSetupSpecifier;
}

TqString RelaywireContext::getClientName() const
{
    // Fetched at the first request only; threads that ask meanwhile wait for it and then read the
    // same finished string.
    std::call_once(mClientNameFetched, [this] { mClientName = os::getClientName(); });
    return mClientName;
}

Serial RelaywireContext::nextSerial()
{
    const ObjectLock lock(*this);
    // Stored before the increment: with mNextSerial at 42, this records 42, answers 42 and leaves
    // 43, which is also where a new context would begin.
    gLastSerial = mNextSerial;
    return mNextSerial++;
}

Serial RelaywireContext::peekSerial() const
{
    const ObjectLock lock(*this);
    return mNextSerial;
}

void RelaywireContext::addEndpoint(std::shared_ptr<Relaywire> inEndpoint)
{
    const ObjectLock lock(*this);
    // Null and an endpoint already listed are ignored. hasEndpoint takes the same lock again, so
    // the lock must admit the thread that holds it.
    if (inEndpoint && !hasEndpoint(*inEndpoint))
        mEndpoints.append(std::move(inEndpoint));
}

std::shared_ptr<Relaywire> RelaywireContext::removeEndpoint(const Relaywire& inEndpoint)
{
    const ObjectLock lock(*this);
    if (mMainEndpoint.lock().get() == &inEndpoint)
        mMainEndpoint.reset();
    return mEndpoints.remove(&inEndpoint);
}

bool RelaywireContext::hasEndpoint(const Relaywire& inEndpoint) const
{
    const ObjectLock lock(*this);
    return mEndpoints.indexOf(&inEndpoint) >= 0;
}

std::shared_ptr<Relaywire> RelaywireContext::getEndpoint(int inIndex) const
{
    const ObjectLock lock(*this);
    return inIndex >= 0 && inIndex < mEndpoints.count() ? mEndpoints[inIndex] : nullptr;
}

int RelaywireContext::getEndpointCount() const
{
    const ObjectLock lock(*this);
    return mEndpoints.count();
}

TqVector<Relaywire> RelaywireContext::getEndpoints() const
{
    const ObjectLock lock(*this);
    return mEndpoints;
}

std::shared_ptr<Relaywire> RelaywireContext::findEndpoint(const TqString& inSpecifier) const
{
    // Goes through a list of its own, without holding the context's lock while it asks the
    // endpoints. An empty name finds nothing, although an endpoint without a mailbox has an empty
    // name too.
    for (const auto& endpoint : getEndpoints()) {
        if (!inSpecifier.empty() && endpoint->getSpecifier() == inSpecifier)
            return endpoint;
    }
    return nullptr;
}

void RelaywireContext::setMainEndpoint(const std::shared_ptr<Relaywire>& inEndpoint)
{
    {
        // The inner block releases the lock before the pump thread is told.
        const ObjectLock lock(*this);
        mMainEndpoint = inEndpoint;
    }
    // The endpoint may have got an instance, when another process held its name, and the pump thread must
    // then answer under that name, not for the other process.
    if (mThread && inEndpoint)
        mThread->setContext(shared_from_this());
}

std::shared_ptr<Relaywire> RelaywireContext::getMainEndpoint() const
{
    const ObjectLock lock(*this);
    // The reference is weak, so an endpoint that is gone reads as null and getSpecifier falls back
    // to the name of the set-up.
    return mMainEndpoint.lock();
}

void RelaywireContext::appendDiagnostics(TqString& ioReport, const TqString& inPath) const
{
    const TqString node = concat(inPath, "/context");
    const Specifier own(getSpecifier());
    appendBranch(ioReport, node, "Info");
    appendLeaf(ioReport, concat(node, "/name"), "Name", own);
    appendLeaf(ioReport, concat(node, "/status"), "Status", mThread->getPingValue(Query::kStatus));
    appendLeafIfSet(ioReport, concat(node, "/group"), "Group", own.getGroup());
    appendLeaf(ioReport, concat(node, "/path"), "Path", own.getPath());
    appendLeaf(ioReport, concat(node, "/version"), "Version", kLibraryVersion);
    appendLeaf(ioReport, concat(node, "/build"), "Build", kLibraryBuild);
    appendLeaf(ioReport, concat(node, "/nextsnr"), "Next serial number", concat(peekSerial() + 1));
    appendLeaf(ioReport, concat(node, "/logging"), "Logging:", onOrOff(getLogging()));
    appendLeaf(ioReport, concat(node, "/now"), "Now", timeOfDay());
    appendMessageSettings(ioReport, concat(node, "/messages"));
}

void RelaywireContext::appendEndpointDiagnostics(TqString& ioReport, const TqString& inNode,
                                                 const TqString& inLabel) const
{
    // The count in the heading and the nodes below it come from the same list, even if endpoints
    // come or go meanwhile.
    const TqVector<Relaywire> endpoints = getEndpoints();
    appendBranch(ioReport, inNode, inLabel, concat(endpoints.count()));
    for (const auto& endpoint : endpoints)
        endpoint->appendDiagnostics(ioReport, inNode);
}

} // namespace TqObjects
