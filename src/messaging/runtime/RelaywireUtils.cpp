#include "runtime/RelaywireUtils.h"

#include "os/Environment.h"
#include "os/Files.h"
#include "runtime/Relaywire.h"

namespace TqObjects::RelaywireUtils {

int tokenize(const TqString& inText, std::vector<TqString>& ioTokens)
{
    constexpr std::string_view kSeparators = " =;\"':";
    const std::string_view text = inText;
    for (std::size_t start = text.find_first_not_of(kSeparators); start != std::string_view::npos;) {
        const std::size_t end = text.find_first_of(kSeparators, start);
        ioTokens.emplace_back(text.substr(start, end - start));
        start = text.find_first_not_of(kSeparators, end);
    }
    return static_cast<int>(ioTokens.size());
}

bool forwardEvent(const Message& inMessage, const TqString& inHandlerName, const TqString& inPath,
                  const TqString& inLabel)
{
    if (inMessage.type == MessageType::kDebug || inMessage.type == MessageType::kLog ||
        (inMessage.type == MessageType::kScript && inMessage.body.empty()))
        return false;
    const auto endpoint = Relaywire::getMainEndpoint();
    const auto handler = endpoint ? endpoint->findHandler(inHandlerName) : nullptr;
    if (!handler)
        return false;

    Message event;
    event.setHeader("MsgRoot", inPath);
    inMessage.appendDiagnostics(event.body, inPath);
    if (!inLabel.empty())
        inMessage.appendNode(event.body, inPath, inLabel);
    return handler->handle(MessageKind::kOther, event, nullptr) == 0;
}

TqString launchEntryName(const Specifier& inTarget)
{
    return concat(Query::kLaunchParameters, ':', inTarget.withInstance({}).withPort({}));
}

Specifier launchParametersMailboxFor(const Specifier& inTarget)
{
    return inTarget.withInstance({}).withPort(Port::kLaunchParameters);
}

TqString makeUniquePath(const TqString& inPath)
{
    const TqString folder = concat(os::getLaunchFolder(), os::getPathSeparator());
    TqString path = inPath;
    for (int number = 1; os::fileExists(concat(folder, path)); ++number)
        path = concat(inPath, '_', number);
    return path;
}

} // namespace TqObjects::RelaywireUtils
