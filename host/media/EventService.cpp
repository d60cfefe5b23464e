#include <host/media/EventService.h>

#include "Classes.h"

#include <host/foundation/ClassFactory.h>
#include <host/foundation/LogFile.h>

#include <ctime>

#include <unistd.h>

namespace RQ {
namespace {

std::string CurrentUTCText()
{
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    char text[32];
    return {text, std::strftime(text, sizeof text, "%FT%TZ", gmtime_r(&now, &utc))};
}

/// Keeps a value, such as the name of a preset, from ending its line and forging the next.
std::string Escape(std::string_view inText)
{
    std::string escaped;
    for (const char character : inText) {
        if (character == '\n')
            escaped += "\\n";
        else if (character == '\r')
            escaped += "\\r";
        else
            escaped.append(character == '\\' ? 2 : 1, character);
    }
    return escaped;
}

void AppendLine(EventHandle inEvent, std::string_view inText)
{
    GetEventLogFile().Append(std::to_string(getpid()) + '.' + std::to_string(inEvent) + ' ' + Escape(inText) +
                             '\n');
}

class EventService : public ZUL::Component<EventService, IEventService, IEventReporter>
{
public:
    ZUL::InterfaceRef<IEventReporter> GetEventReporter() override { return GetSelfRef(); }

    EventHandle BeginEvent(std::string_view inCategory, std::string_view inSubcategory,
                           std::string_view inName) override
    {
        static std::atomic<EventHandle> lastEvent = 0;
        const EventHandle event = ++lastEvent;
        AppendLine(event, std::string(inCategory) + '/' + std::string(inSubcategory) + '/' +
                              std::string(inName) + ' ' + CurrentUTCText());
        return event;
    }

    void SetEventField(EventHandle inEvent, std::string_view inKey, std::string_view inValue) override
    {
        AppendLine(inEvent, std::string(inKey) + '=' + std::string(inValue));
    }
};

} // namespace

tzacore::filesupport::File GetEventLogFile()
{
    return {KOV::foundation::LogFile::GetInstance().GetFile().Parent(), u"Events.log"};
}

void RegisterEventService()
{
    ZUL::ClassFactory::RegisterComponent<EventService>(kEventServiceClassID, "EventService");
}

} // namespace RQ
