#include "targets/ProcessStream.h"

#include "core/ProcessWide.h"
#include "targets/Specifier.h"

namespace TqObjects {
namespace {

constexpr int kLastInstance = 8;

ProcessWide<std::shared_ptr<InterAppStream>> gProcessStream;

std::unique_ptr<InterAppStream> openStream(const TqString& inName)
{
    auto stream = inName.empty() ? nullptr : std::make_unique<InterAppStream>(inName);
    return stream && stream->isOpen() ? std::move(stream) : nullptr;
}

} // namespace

std::unique_ptr<InterAppStream> RelaywireUtils::createStream(const TqString& inSpecifier)
{
    auto stream = openStream(inSpecifier);
    const Specifier specifier = Specifier::ofMailbox(inSpecifier);
    if (specifier.getInstance().empty()) {
        for (int instance = 1; !stream && instance <= kLastInstance; ++instance)
            stream = openStream(specifier.withInstance(concat(instance)));
    }
    return stream;
}

bool sendMessage(InterAppStream& inStream, const Message& inMessage)
{
    TqString text;
    return inMessage.toStreamText(text) && inStream.send(inMessage.target, text);
}

std::shared_ptr<InterAppStream> getProcessStream()
{
    return gProcessStream.use([](std::shared_ptr<InterAppStream>& ioStream) {
        if (!ioStream)
            ioStream = RelaywireUtils::createStream("interappstream-1.0");
        return ioStream;
    });
}

void openProcessStream(const TqString& inSpecifier)
{
    releaseProcessStream();
    gProcessStream.exchange(RelaywireUtils::createStream(Specifier(inSpecifier).withPort(Port::kPing)));
}

void releaseProcessStream()
{
    gProcessStream.exchange(nullptr);
}

} // namespace TqObjects
