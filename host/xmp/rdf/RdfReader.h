#pragma once

#include <host/xmp/Node.h>

namespace VantrelXMP {

/// What all the rdf:Description elements of a packet say together.
struct Description
{
    std::string about;
    NodeList properties;
};

/// Reads each of the forms of RDF/XML that XMP allows. Raises XMP_Error for anything else.
Description ReadRdf(std::string_view inPacket);

} // namespace VantrelXMP
