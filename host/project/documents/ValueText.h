#pragma once

#include <host/project/Value.h>

#include <optional>
#include <string_view>

namespace CV {

/// A value as a document holds it: the name of its kind, and UTF-8 that XML can carry.
struct ValueText
{
    std::string_view kind;
    std::string text;
};

ValueText FormatValue(const SerializeableValue& inValue);

/// Gives back exactly what FormatValue was given. Nothing for an unknown kind or a text that does not fit it.
std::optional<SerializeableValue> ParseValue(std::string_view inKind, std::string_view inText);

} // namespace CV
