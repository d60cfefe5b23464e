#pragma once

#include <host/project/PropertyMap.h>

#include <host/foundation/Component.h>

#include <map>
#include <mutex>

namespace CV {

/// The base that gives a component object properties.
class PropertyStore : public IPropertyMap
{
public:
    using Extends = IPropertyMap;

    std::optional<SerializeableValue> FindValue(std::string_view inKey) const override;
    void SetValue(std::string_view inKey, SerializeableValue inValue) override;
    void EndChange() override;

protected:
    void CopyPropertiesTo(IPropertyMap& ioTarget) const;

private:
    using Values = std::map<std::string, SerializeableValue, std::less<>>;

    mutable std::mutex mLock;
    Values mValues;
    Values mPendingValues;
};

/// Properties that belong to no other object.
class PropertyMap : public ZUL::Component<PropertyMap, PropertyStore>
{};

} // namespace CV
