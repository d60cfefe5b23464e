#pragma once

#include <host/xmp/DateTime.h>
#include <host/xmp/Error.h>
#include <host/xmp/Node.h>
#include <host/xmp/Vocabulary.h>

namespace VantrelXMP {

/// No larger packet is read. It bounds the memory of the work on one: a packet takes at most a few times its
/// size while it is read, edited and written.
inline constexpr std::size_t kLargestPacket = 256 << 20;

/// No larger packet is written. What an encode adds to its source's packet, a few kB of its own properties,
/// fits in the difference, so that a source's packet that is read can be written into the output.
inline constexpr std::size_t kLargestPacketWritten = kLargestPacket + (1 << 20);

/// The properties of one document, as a value. Different objects may be used on different threads.
///
/// Setting replaces a value of any shape, and deleting what is not there does nothing.
class TXMPMeta
{
public:
    /// Bracket an application's use of XMP. Initialize reads the time zone; nothing needs releasing.
    static void Initialize();
    static void Terminate();

    /// Reads RDF/XML in UTF-8, UTF-16 or UTF-32, with or without the packet wrapper. Blanks and NULs may
    /// follow it, and a buffer with nothing else gives no properties. Raises XMP_Error for anything
    /// malformed, and for a buffer larger than kLargestPacket.
    static TXMPMeta ParseFromBuffer(std::string_view inBuffer);

    /// UTF-8, inside the packet wrapper.
    std::string SerializeToBuffer() const;

    /// The size of what SerializeToBuffer answers, found without writing it.
    std::size_t SerializedSize() const;

    /// True where inText, which this was parsed from, may be kept in place of SerializeToBuffer's text, so
    /// that a caller who holds the one need not make the other: UTF-8 as that is, with no declaration or mark
    /// before its first tag to say otherwise and nothing after its last, not marked read-only, and no longer.
    bool CanKeepText(std::string_view inText) const;

    bool DoesPropertyExist(const Name& inProperty) const;

    /// Nothing unless the property is there and simple.
    std::optional<std::string> GetProperty(const Name& inProperty) const;
    std::optional<XMP_DateTime> GetProperty_Date(const Name& inProperty) const;

    void SetProperty(const Name& inProperty, std::string_view inText);
    void SetProperty_Bool(const Name& inProperty, bool inValue);
    void SetProperty_Float(const Name& inProperty, double inValue);
    void SetProperty_Date(const Name& inProperty, const XMP_DateTime& inValue);
    void DeleteProperty(const Name& inProperty);

    /// Nothing unless the field is there and simple.
    std::optional<std::string> GetStructField(const Name& inStruct, const Name& inField) const;

    /// Makes the struct when it is missing.
    void SetStructField(const Name& inStruct, const Name& inField, std::string_view inText);
    void DeleteStructField(const Name& inStruct, const Name& inField);

    std::size_t CountArrayItems(const Name& inArray) const;

    /// Items count from 1. The array goes with its last item.
    void DeleteArrayItem(const Name& inArray, std::size_t inIndex);

    /// The struct whose fields are the properties.
    const Node& GetRoot() const { return mRoot; }
    Node& GetRoot() { return mRoot; }

private:
    Node mRoot{rdf::kDescription, Node::Kind::kStruct};
    std::string mAbout; ///< the URI of what is described; nearly always empty
};

} // namespace VantrelXMP
