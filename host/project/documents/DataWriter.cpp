/*
 * Builds the tree of text nodes that DataReader reads. Plain values become a node with a kind and
 * text, and rectangles and ratios are joined into one text value first. Groups and objects become
 * a child node with a DataWriter of its own, so nested writes land below it.
 */
#include "documents/DataNode.h"
#include "documents/ValueText.h"

#include <host/foundation/Contract.h>
#include <host/foundation/Strings.h>

#include <algorithm>

namespace CV {
namespace {

bool IsLetter(char inCharacter)
{
    return (inCharacter >= 'A' && inCharacter <= 'Z') || (inCharacter >= 'a' && inCharacter <= 'z');
}

bool IsKeyCharacter(char inCharacter)
{
    return IsLetter(inCharacter) ||
           std::string_view("0123456789.-_").find(inCharacter) != std::string_view::npos;
}

/// The key becomes an element's name, so any other would spoil the whole file.
DataNode MakeNode(std::string_view inKey, std::string_view inKind)
{
    // Digits, dots, dashes and underscores are allowed after the first letter: "item.2" passes,
    // "2.item" and an empty key do not.
    tzacore::utility::InputContract(!inKey.empty() && IsLetter(inKey.front()) &&
                                        std::ranges::all_of(inKey, IsKeyCharacter),
                                    "inKey is a plain name");
    return {.key = std::string(inKey), .attributes = {{kKindAttribute, std::string(inKind)}}};
}

std::u16string JoinNumbers(std::initializer_list<std::int64_t> inNumbers)
{
    std::u16string text;
    for (const std::int64_t number : inNumbers) {
        // A number gives at least one character, so empty text marks the first one, and the
        // delimiter stands between numbers but not at the ends.
        if (!text.empty())
            text += kDataDelimiter;
        text += tzacore::utility::NumberToString(number);
    }
    return text;
}

} // namespace

void DataWriter::WriteValue(std::string_view inKey, const SerializeableValue& inValue)
{
    ValueText value = FormatValue(inValue);
    mNode->AddChild(MakeNode(inKey, value.kind))->text = std::move(value.text);
}

void DataWriter::WriteRect(std::string_view inKey, const ParamRect& inRect)
{
    WriteValue(inKey, JoinNumbers({inRect.left, inRect.top, inRect.right, inRect.bottom}));
}

void DataWriter::WritePAR(std::string_view inKey, PixelAspectRatio inRatio)
{
    WriteValue(inKey, JoinNumbers({inRatio.GetNumerator(), inRatio.GetDenominator()}));
}

void DataWriter::WriteObject(std::string_view inKey, const InterfaceRef<ISerializeable>& inObject)
{
    DataNode node = MakeNode(inKey, kObjectKind);
    node.attributes.emplace_back(kClassAttribute, inObject->GetClassID().AsUTF8());
    node.attributes.emplace_back(kTypeAttribute, inObject->GetTypeName());
    node.attributes.emplace_back(kVersionAttribute, std::to_string(inObject->GetVersion()));
    // The node joins the tree before the object writes, and the object adds its content to that
    // child. inObject must not be null.
    DataWriter writer(mNode->AddChild(std::move(node)));
    inObject->Write(writer);
}

DataWriter DataWriter::WriteGroup(std::string_view inKey)
{
    return DataWriter(mNode->AddChild(MakeNode(inKey, kGroupKind)));
}

DataWriter DataWriter::WriteIndexedGroup(std::string_view inName, std::uint32_t inIndex)
{
    DataNode node = MakeNode(inName, kGroupKind);
    // The index has to be in place before AddChild, which reads it to enter the node in
    // indexedChildren. Added later, ReadIndexedGroup would not find the group in this tree.
    node.attributes.emplace_back(kIndexAttribute, std::to_string(inIndex));
    return DataWriter(mNode->AddChild(std::move(node)));
}

} // namespace CV
