#pragma once

#include <host/project/Value.h>

#include <optional>
#include <string_view>

namespace CV {

inline constexpr Guid kPropertyMapClassID{"3E58D1B6-07AC-4F92-A4D3-C96B20F7815E"};

/// Values by key, outside any undo history. Safe on any thread.
/// Sequences, video clips and the backend each answer for one.
class IPropertyMap : public ZULUnknown
{
public:
    static constexpr Guid kIID{"814DDA28-5B41-4F12-B67A-7450BFA3191E"};

    virtual std::optional<SerializeableValue> FindValue(std::string_view inKey) const = 0;

    /// Takes effect at the next EndChange, so that readers see values that belong together all at once.
    virtual void SetValue(std::string_view inKey, SerializeableValue inValue) = 0;
    virtual void EndChange() = 0;

    /// Nothing when the key is missing or holds another kind.
    template <class T>
    std::optional<T> GetValue(std::string_view inKey) const
    {
        const std::optional<SerializeableValue> value = FindValue(inKey);
        if (!value || !std::holds_alternative<T>(*value))
            return std::nullopt;
        return std::get<T>(*value);
    }
};

} // namespace CV
