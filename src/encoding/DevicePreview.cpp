#include "DevicePreview.h"

#include "Text.h"
#include "Trace.h"
#include "core/ProcessWide.h"
#include "runtime/Relaywire.h"

#include <host/foundation/Files.h>

#include <algorithm>

namespace Ortiva {
namespace {

using TqObjects::Relaywire;
using Endpoint = std::shared_ptr<Relaywire>;

constexpr const char* kOwnSpecifier = "kov-5.0";
constexpr const char* kEmulatorSpecifier = "unitview-3.5";

constexpr int kMostWaits = 6;
constexpr int kWaitMilliseconds = 1000;

/// kHandedOver also while the script waits for the application's mailbox.
using HandOffResult = DevicePreviewResult;

/// What would end or alter a single-quoted string of the script. The backslash comes first.
constexpr std::pair<std::u16string_view, std::u16string_view> kScriptEscapes[] = {
    {u"\\", u"\\\\"}, {u"'", u"\\'"},          {u"\n", u"\\n"},
    {u"\r", u"\\r"},  {u"\u2028", u"\\u2028"}, {u"\u2029", u"\\u2029"},
};

TqObjects::ProcessWide<Endpoint> gEndpointHolder;

Endpoint OpenMessagingEndpoint()
{
    return Relaywire::create(kOwnSpecifier, /*inHandler=*/nullptr, TqObjects::EndpointRole::kMain);
}

Endpoint GetEmulatorEndpoint()
{
    return gEndpointHolder.use([](Endpoint& ioEndpoint) {
        if (!ioEndpoint)
            ioEndpoint = OpenMessagingEndpoint();
        return ioEndpoint;
    });
}

/// Gives the application its time to start, unless the caller gives up first.
template <class Condition>
bool WaitUntil(Condition inCondition, const GiveUp& inGiveUp = {})
{
    for (int waits = 0; !inCondition(); ++waits) {
        if (waits == kMostWaits || (inGiveUp && inGiveUp()))
            return false;
        TqObjects::os::sleepMs(kWaitMilliseconds);
    }
    return true;
}

/// Messaging launches nothing for an endpoint without a mailbox; the caller learns that apart from an
/// application that did not come up.
HandOffResult FailureOf(const Relaywire& inEndpoint)
{
    return inEndpoint.getSpecifier().empty() ? HandOffResult::kMessagingOff : HandOffResult::kNotRunning;
}

HandOffResult LaunchDeviceEmulator(Relaywire& ioEndpoint, const std::string& inEscapedPath,
                                   const GiveUp& inGiveUp)
{
    const Relaywire::Specifier emulator(kEmulatorSpecifier, TqObjects::Resolution::kPreferRunning);
    if (!emulator.isValid())
        return HandOffResult::kNotInstalled;
    const auto isRunning = [&emulator] { return Relaywire::isRunning(emulator); };
    if (!isRunning() && !(Relaywire::launch(emulator) ? WaitUntil(isRunning, inGiveUp) : isRunning()))
        return FailureOf(ioEndpoint);

    Relaywire::Message message;
    message.target = emulator;
    message.body = "app.emulate('" + inEscapedPath + "');";
    // False also for a message queued until the application's mailbox opens.
    if (ioEndpoint.send(message, TqObjects::Launching::kAllowed))
        Relaywire::bringToFront(emulator);
    return HandOffResult::kHandedOver;
}

/// A host of the application's own may give the extension without its dot.
std::u16string DottedExtension(const std::u16string& inPath)
{
    std::u16string extension = tzacore::filesupport::File(inPath).GetExtension();
    if (!extension.empty() && !extension.starts_with(u'.'))
        extension.insert(0, 1, u'.');
    return extension;
}

bool IsForMobileDevices(const std::u16string& inPath)
{
    const std::u16string extension = FoldCase(DottedExtension(inPath));
    return extension == u".mp4" || extension == u".3gp";
}

std::string EscapeForScript(std::u16string inText)
{
    for (const auto& [character, escape] : kScriptEscapes)
        inText = tzacore::utility::ReplaceAllStringInString(inText, character, escape);
    return UTF16to8(inText);
}

} // namespace

DevicePreviewResult HandOffToDevicePreview(const std::vector<std::u16string>& inOutputFiles,
                                           const GiveUp& inGiveUp)
{
    const auto output = std::ranges::find_if(inOutputFiles, IsForMobileDevices);
    if (output == inOutputFiles.end())
        return DevicePreviewResult::kNone;
    const std::string path = EscapeForScript(tzacore::filesupport::File(*output).FullPath());
    const HandOffResult result = LaunchDeviceEmulator(*GetEmulatorEndpoint(), path, inGiveUp);
    Trace(result == HandOffResult::kHandedOver ? "Device emulator launched."
                                               : "Device emulator launched failed.");
    return result;
}

void DropEmulatorEndpoint()
{
    // The process may be about to end, and the pump thread with it.
    if (const Endpoint endpoint = gEndpointHolder.exchange(nullptr)) {
        WaitUntil([&endpoint] {
            endpoint->pumpOutgoing();
            return !endpoint->hasOutgoing();
        });
    }
}

} // namespace Ortiva
