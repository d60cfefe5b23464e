/*
 * Keeps properties in two maps under one lock. SetValue writes to the pending map, and FindValue
 * and CopyPropertiesTo read the other, so a new value stays unseen until EndChange moves it over.
 */
#include "PropertyStore.h"

namespace CV {

std::optional<SerializeableValue> PropertyStore::FindValue(std::string_view inKey) const
{
    const std::lock_guard lock(mLock);
    const auto found = mValues.find(inKey);
    return found == mValues.end() ? std::nullopt : std::optional(found->second);
}

void PropertyStore::SetValue(std::string_view inKey, SerializeableValue inValue)
{
    const std::lock_guard lock(mLock);
    mPendingValues.insert_or_assign(std::string(inKey), std::move(inValue));
}

void PropertyStore::EndChange()
{
    const std::lock_guard lock(mLock);
    for (auto& [key, value] : mPendingValues)
        mValues.insert_or_assign(key, std::move(value));
    mPendingValues.clear();
}

void PropertyStore::CopyPropertiesTo(IPropertyMap& ioTarget) const
{
    const std::lock_guard lock(mLock);
    for (const auto& [key, value] : mValues)
        ioTarget.SetValue(key, value);
    // Without this a target that is a PropertyStore would keep the copied values pending.
    ioTarget.EndChange();
}

} // namespace CV
