#include "protocol/Diagnostics.h"
#include "protocol/Message.h"
#include "support/Sandbox.h"

#include <cstdlib>

using namespace TqObjects;

namespace {

/// What can be written again must read back, as one message, with the same addressing and body.
void checkRoundTrip(Message& ioMessage)
{
    // Older versions write reserved names bare, where they do change the addressing.
    ioMessage.version = ProtocolVersion::kCurrent;
    TqString text;
    if (!ioMessage.toStreamText(text))
        return;
    Message again;
    if (again.parse(text) != text.length() || again.target != ioMessage.target ||
        again.sender != ioMessage.sender || again.serialNumber != ioMessage.serialNumber ||
        again.body != ioMessage.body)
        std::abort();
}

void describe(const Message& inMessage)
{
    TqString report;
    inMessage.dump({}, report, /*inWithBody=*/true);
    inMessage.appendDiagnostics(report, "/queue");
    RelaywireUtils::makeReadable(report);

    char16_t units[16];
    inMessage.body.toUTF16(units, std::size(units));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const char* inBytes, std::size_t inSize)
{
    static const Testing::Sandbox sandbox;
    Message message;
    for (std::string_view rest(inBytes, inSize); !rest.empty();) {
        const std::size_t length = message.parse(rest);
        if (length == 0 || length > rest.size())
            std::abort();
        rest.remove_prefix(length);
        describe(message);
        checkRoundTrip(message);
    }
    return 0;
}
