#pragma once

#include <host/foundation/Files.h>
#include <host/foundation/InterfaceRef.h>

namespace RQ {

using EventHandle = std::uint32_t;

/// Keeps records of what the application did. Texts are UTF-8. Safe on any thread.
class IEventReporter : public ZUL::ZULUnknown
{
public:
    static constexpr ZUL::Guid kIID{"6D93E5B8-07AF-4C21-9B6D-58C2F1A7E403"};

    /// Opens a record. It needs no closing: each field is stored as it is set.
    virtual EventHandle BeginEvent(std::string_view inCategory, std::string_view inSubcategory,
                                   std::string_view inName) = 0;
    virtual void SetEventField(EventHandle inEvent, std::string_view inKey, std::string_view inValue) = 0;
};

class IEventService : public ZUL::ZULUnknown
{
public:
    static constexpr ZUL::Guid kIID{"E3C81FB6-56E5-4D13-8592-ACB0E4D88DEC"};

    /// Empty when events are not wanted.
    virtual ZUL::InterfaceRef<IEventReporter> GetEventReporter() = 0;
};

inline constexpr ZUL::Guid kEventServiceClassID{"0158C1A7-7819-4585-BF59-22B25D7D4AB5"};

/// The file beside the application log to which this host's service appends. Each line starts with the
/// process and the record that it belongs to, since those of several records may mingle:
///
///     4711.1 Data/Encode/EncodeJob 2031-03-09T12:00:00Z
///     4711.1 ClientName=KOV
///
/// A backslash, a line feed and a carriage return are written as \\, \n and \r.
tzacore::filesupport::File GetEventLogFile();

} // namespace RQ
