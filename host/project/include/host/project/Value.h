#pragma once

#include <host/project/Types.h>

#include <string>
#include <variant>

namespace CV {

/// What a key of a document or of a property map holds. No kind is ever converted into another.
using SerializeableValue =
    std::variant<bool, std::int32_t, std::uint32_t, std::int64_t, double, std::u16string, Guid>;

} // namespace CV
