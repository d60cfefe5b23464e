#pragma once

#include "core/TqString.h"

#include <optional>
#include <vector>

namespace TqObjects {

/// The texts "group/groupVersion/target", each of which makes a target a member of one version of a suite.
using GroupEntries = std::vector<TqString>;

/// At the end of a member's major version: any minor version.
inline constexpr std::string_view kAnyMinorVersion = ".*";

struct GroupEntry
{
    TqString group;
    TqString version;
    TqString target;

    /// Nothing for a text with fewer than two slashes.
    static std::optional<GroupEntry> parse(std::string_view inText)
    {
        const std::size_t first = inText.find('/');
        const std::size_t last = inText.rfind('/');
        if (first == last)
            return std::nullopt;
        return GroupEntry{inText.substr(0, first), inText.substr(first + 1, last - first - 1),
                          inText.substr(last + 1)};
    }
};

} // namespace TqObjects
