/*
 * Keeps a packet as a tree of nodes under mRoot, plus the about text. ParseFromBuffer and
 * SerializeToBuffer pass the tree to the RDF reader and writer, and the typed setters turn their
 * value into text and end in SetProperty. Lookups of something absent give an empty result, while
 * setters create what they need.
 */
#include <host/xmp/Meta.h>

#include "rdf/RdfReader.h"
#include "rdf/RdfWriter.h"

#include <host/foundation/Strings.h>

#include <ctime>

namespace VantrelXMP {

void TXMPMeta::Initialize()
{
    // localtime_r, which TXMPUtils uses, need not load the time zone itself, so this has to run
    // before local times are asked for.
    tzset();
}

void TXMPMeta::Terminate() {}

TXMPMeta TXMPMeta::ParseFromBuffer(std::string_view inBuffer)
{
    // The limit is applied before any parsing, so an oversized packet costs no memory for nodes.
    if (inBuffer.size() > kLargestPacket)
        throw XMP_Error("The packet of " + std::to_string(inBuffer.size()) + " bytes is larger than the " +
                        std::to_string(kLargestPacket) + " bytes that XMP may take");
    Description description = ReadRdf(inBuffer);
    TXMPMeta meta;
    meta.mRoot.children = std::move(description.properties);
    meta.mAbout = std::move(description.about);
    return meta;
}

std::string TXMPMeta::SerializeToBuffer() const
{
    return WriteRdf(mAbout, mRoot.children);
}

std::size_t TXMPMeta::SerializedSize() const
{
    // Takes the same arguments as WriteRdf, which lets TXMPFiles::CanPutXMP test the size without
    // building the text.
    return MeasureRdf(mAbout, mRoot.children);
}

bool TXMPMeta::CanKeepText(std::string_view inText) const
{
    // Its parse found it well formed: text that opens with a tag and holds no zero byte is UTF-8.
    const bool isPlain = inText.starts_with('<') && !inText.starts_with("<?xml") && inText.ends_with('>') &&
                         inText.find('\0') == std::string_view::npos;
    // The end of an XMP packet's trailer says whether it may be edited in place; 'r' means
    // read-only. Either kind of quote may be used.
    const bool isReadOnly = inText.ends_with("end='r'?>") || inText.ends_with("end=\"r\"?>");
    // A text longer than a fresh serialization is not kept.
    return isPlain && !isReadOnly && inText.size() <= SerializedSize();
}

bool TXMPMeta::DoesPropertyExist(const Name& inProperty) const
{
    return mRoot.Find(inProperty) != nullptr;
}

std::optional<std::string> TXMPMeta::GetProperty(const Name& inProperty) const
{
    return std::optional<std::string>(mRoot.GetText(inProperty));
}

std::optional<XMP_DateTime> TXMPMeta::GetProperty_Date(const Name& inProperty) const
{
    return XMP_DateTime::Parse(mRoot.GetText(inProperty).value_or(""));
}

void TXMPMeta::SetProperty(const Name& inProperty, std::string_view inText)
{
    mRoot.SetText(inProperty, inText);
}

void TXMPMeta::SetProperty_Bool(const Name& inProperty, bool inValue)
{
    SetProperty(inProperty, inValue ? "True" : "False");
}

void TXMPMeta::SetProperty_Float(const Name& inProperty, double inValue)
{
    using namespace tzacore::utility;
    SetProperty(inProperty, UTF16to8(NumberToString(inValue, /*inMinDecimals=*/0, /*inMaxDecimals=*/6)));
}

void TXMPMeta::SetProperty_Date(const Name& inProperty, const XMP_DateTime& inValue)
{
    SetProperty(inProperty, inValue.ToString());
}

void TXMPMeta::DeleteProperty(const Name& inProperty)
{
    mRoot.Remove(inProperty);
}

std::optional<std::string> TXMPMeta::GetStructField(const Name& inStruct, const Name& inField) const
{
    const Node* const property = mRoot.Find(inStruct);
    return property ? std::optional<std::string>(property->GetText(inField)) : std::nullopt;
}

void TXMPMeta::SetStructField(const Name& inStruct, const Name& inField, std::string_view inText)
{
    // A property that is not a struct is replaced by an empty one here, losing its old value.
    mRoot.Ensure(inStruct, Node::Kind::kStruct).SetText(inField, inText);
}

void TXMPMeta::DeleteStructField(const Name& inStruct, const Name& inField)
{
    // Removing the last field leaves an empty struct behind, unlike DeleteArrayItem.
    if (Node* const property = mRoot.Find(inStruct))
        property->Remove(inField);
}

std::size_t TXMPMeta::CountArrayItems(const Name& inArray) const
{
    return mRoot.GetItems(inArray).size();
}

void TXMPMeta::DeleteArrayItem(const Name& inArray, std::size_t inIndex)
{
    // Items count from 1. A missing property or one that is no array counts 0 items, so this also
    // ensures that Find below returns an array.
    if (inIndex == 0 || inIndex > CountArrayItems(inArray))
        return;
    NodeList& items = mRoot.Find(inArray)->children;
    items.erase(items.begin() + (inIndex - 1));
    // Deleting item 1 of 1 removes the property as well, after which the items reference is no
    // longer valid.
    if (items.empty())
        mRoot.Remove(inArray);
}

} // namespace VantrelXMP
