#pragma once

#include <host/project/Serialization.h>

#include <map>
#include <vector>

namespace CV {

/// One element of a document, as text. What the text means is only worked out when it is read, so that
/// garbage under one key does not spoil the others.
struct DataNode
{
    std::string key;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::string text;
    std::vector<std::shared_ptr<DataNode>> children;

    /// Those of the children that have an index; of two with the same, the first.
    std::map<std::uint32_t, std::shared_ptr<DataNode>> indexedChildren;

    /// Empty when the node has no such attribute.
    std::string_view GetAttribute(std::string_view inName) const;

    /// The first with that key; null when there is none.
    std::shared_ptr<const DataNode> FindChild(std::string_view inKey) const;

    std::shared_ptr<DataNode> AddChild(DataNode inChild);
};

inline constexpr char kRootElement[] = "CorvelData";
inline constexpr char kFormatVersion[] = "1";

inline constexpr char kKindAttribute[] = "kind";
inline constexpr char kIndexAttribute[] = "index";
inline constexpr char kClassAttribute[] = "class";
inline constexpr char kTypeAttribute[] = "type";
inline constexpr char kVersionAttribute[] = "version";

inline constexpr char kGroupKind[] = "group";
inline constexpr char kObjectKind[] = "object";

} // namespace CV
