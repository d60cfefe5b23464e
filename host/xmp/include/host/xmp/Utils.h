#pragma once

#include <host/xmp/Meta.h>

namespace VantrelXMP {

/// A place in a packet: a property, an item of an array property, or the packet as a whole.
struct Path
{
    constexpr Path() = default;
    constexpr Path(const Name& inProperty) : property(inProperty) {}

    std::optional<Name> property;
    std::optional<std::size_t> item; ///< counted from 1
};

/// The path "*": all properties, taken together as one struct.
inline constexpr Path kWholePacket;

/// What applying a template does. A template's property without any text only names that property.
struct TemplateActions
{
    bool clearUnnamedProperties = false;
    bool addNewProperties = false;
    bool replaceExistingProperties = false;

    /// Otherwise a document's IDs, ingredients, pantry and tracks are left as they are.
    bool includeInternalProperties = false;
};

/// Operations between packets, and on dates.
class TXMPUtils
{
public:
    static Path ComposeArrayItemPath(const Name& inArray, std::size_t inIndex);

    /// Copies a value with all that is nested in it over what the destination holds. The whole packet is
    /// emptied by a value that is no struct. Raises XMP_Error when the source or a destination item is
    /// missing.
    static void DuplicateSubtree(const TXMPMeta& inSource, const Path& inFrom, TXMPMeta& ioDestination,
                                 const Path& inTo);

    /// Adds the properties that ioDestination lacks. Those that it has keep their whole value.
    static void AppendProperties(const TXMPMeta& inSource, TXMPMeta& ioDestination);

    /// As above, taking the properties from inSource instead of copying them, in the room that they have.
    static void AppendProperties(TXMPMeta&& inSource, TXMPMeta& ioDestination);

    static void ApplyTemplate(TXMPMeta& ioMeta, const TXMPMeta& inTemplate, TemplateActions inActions);

    /// In whole seconds and in the local time zone.
    static XMP_DateTime CurrentDateTime();

    /// The same instant in the zone that was in force here at that time.
    static XMP_DateTime ConvertToLocalTime(XMP_DateTime inTime);
};

} // namespace VantrelXMP
