/*
 * Reads typed values, groups and objects back out of a tree of text nodes. A missing key gives an
 * empty result, while a node of the wrong kind or with unreadable text throws
 * exSerializeableTypeMismatch, so callers can tell the two apart. Groups and objects are read
 * through a further DataReader on the child node, which shares ownership of that node.
 */
#include "documents/DataNode.h"
#include "documents/ValueText.h"

#include <host/foundation/ClassFactory.h>
#include <host/foundation/Strings.h>

#include <array>

namespace CV {
namespace {

using tzacore::utility::StringToNumber;

template <class T>
T ValueOrMismatch(std::optional<T> inParsed, std::string_view inKey)
{
    if (!inParsed)
        throw exSerializeableTypeMismatch(inKey);
    return std::move(*inParsed);
}

void RequireKind(const DataNode& inNode, std::string_view inKind)
{
    if (inNode.GetAttribute(kKindAttribute) != inKind)
        throw exSerializeableTypeMismatch(inNode.key);
}

std::optional<DataReader> OpenGroup(std::shared_ptr<const DataNode> inNode)
{
    if (!inNode)
        return std::nullopt;
    RequireKind(*inNode, kGroupKind);
    return DataReader(std::move(inNode));
}

template <class Number, std::size_t Count>
std::optional<std::array<Number, Count>> ReadNumbers(const DataReader& inReader, std::string_view inKey)
{
    std::u16string text;
    if (!inReader.ReadValue(inKey, text))
        return std::nullopt;

    std::array<Number, Count> numbers{};
    // With a closing delimiter the last number is cut off like the others. Writing | for the
    // delimiter, "16|9" becomes "16|9|"; the first pass takes 16 and leaves "9|", the second takes
    // 9 and leaves nothing.
    text += kDataDelimiter;
    for (Number& number : numbers) {
        const std::size_t end = text.find(kDataDelimiter);
        number =
            ValueOrMismatch(StringToNumber<Number>(tzacore::utility::UTF16to8(text.substr(0, end))), inKey);
        text.erase(0, end + kDataDelimiter.size());
    }
    // Text left over means more numbers than Count.
    if (!text.empty())
        throw exSerializeableTypeMismatch(inKey);
    return numbers;
}

} // namespace

exSerializeableTypeMismatch::exSerializeableTypeMismatch(std::string_view inKey)
    : std::runtime_error("The key \"" + std::string(inKey) + "\" does not hold the expected kind of data.")
{}

std::optional<SerializeableValue> DataReader::FindValue(std::string_view inKey) const
{
    const auto node = mNode->FindChild(inKey);
    if (!node)
        return std::nullopt;
    return ValueOrMismatch(ParseValue(node->GetAttribute(kKindAttribute), node->text), inKey);
}

bool DataReader::ReadRect(std::string_view inKey, ParamRect& ioRect) const
{
    const auto edges = ReadNumbers<std::int32_t, 4>(*this, inKey);
    // The order is the one WriteRect uses. Without the key, ioRect keeps the value the caller gave
    // it.
    if (edges)
        ioRect = {(*edges)[0], (*edges)[1], (*edges)[2], (*edges)[3]};
    return edges.has_value();
}

bool DataReader::ReadPAR(std::string_view inKey, PixelAspectRatio& ioRatio) const
{
    const auto terms = ReadNumbers<std::uint32_t, 2>(*this, inKey);
    if (terms)
        ioRatio = {(*terms)[0], (*terms)[1]};
    return terms.has_value();
}

InterfaceRef<ISerializeable> DataReader::ReadObject(std::string_view inKey) const
{
    const auto node = mNode->FindChild(inKey);
    if (!node)
        return nullptr;
    RequireKind(*node, kObjectKind);
    const Guid classID = ValueOrMismatch(Guid::Parse(node->GetAttribute(kClassAttribute)), inKey);
    const std::uint32_t version =
        ValueOrMismatch(StringToNumber<std::uint32_t>(node->GetAttribute(kVersionAttribute)), inKey);

    // The class comes from the document, so the factory may not have it, or it may not be an
    // ISerializeable; both end as a mismatch.
    const auto object = ZUL::CreateInstance<ISerializeable>(classID);
    if (!object)
        throw exSerializeableTypeMismatch(inKey);
    // The object gets the version stored with its data, not its current one, so that it can read
    // older layouts.
    object->Read(version, DataReader(node));
    return object;
}

std::optional<DataReader> DataReader::ReadGroup(std::string_view inKey) const
{
    return OpenGroup(mNode->FindChild(inKey));
}

std::optional<DataReader> DataReader::ReadIndexedGroup(std::uint32_t inIndex) const
{
    // The index alone decides; the name that WriteIndexedGroup gave the node is not compared.
    const auto found = mNode->indexedChildren.find(inIndex);
    return OpenGroup(found == mNode->indexedChildren.end() ? nullptr : found->second);
}

} // namespace CV
