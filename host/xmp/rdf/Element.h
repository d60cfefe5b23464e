#pragma once

#include <host/xmp/Name.h>

#include <vector>

namespace VantrelXMP {

/// An XML element or attribute. Which form of RDF an element stands for shows only when all of it is known.
struct Element
{
    SharedName name;
    std::string text;
    std::string language; ///< the xml:lang in force here, the element's own or one it inherits
    std::vector<Element> attributes;
    std::vector<Element> children;
};

/// The root element. Raises XMP_Error for a document that is not well formed.
Element ReadElements(std::string_view inDocument, bool inIsConvertedToUTF8 = false);

} // namespace VantrelXMP
