/*
 * Looks up attributes and children of a document node by linear search, and files children under
 * their index as they are added.
 */
#include "documents/DataNode.h"

#include <host/foundation/Strings.h>

namespace CV {

std::string_view DataNode::GetAttribute(std::string_view inName) const
{
    for (const auto& [name, value] : attributes) {
        if (name == inName)
            return value;
    }
    return {};
}

std::shared_ptr<const DataNode> DataNode::FindChild(std::string_view inKey) const
{
    for (const auto& child : children) {
        if (child->key == inKey)
            return child;
    }
    return nullptr;
}

std::shared_ptr<DataNode> DataNode::AddChild(DataNode inChild)
{
    const auto child = children.emplace_back(std::make_shared<DataNode>(std::move(inChild)));
    // The index is read here once, so the attribute must be set before the call; emplace keeps the
    // first of two equal indices.
    if (const auto index =
            tzacore::utility::StringToNumber<std::uint32_t>(child->GetAttribute(kIndexAttribute)))
        indexedChildren.emplace(*index, child);
    return child;
}

} // namespace CV
