#pragma once

#include "actions/EditAction.h"
#include "actions/PlannedAction.h"

#include <memory>
#include <type_traits>

namespace CV {

/// A value that only actions change. They share the value and not the object that it belongs to, so an object
/// can keep such actions in its own undo history without keeping itself alive.
template <class T>
class Editable
{
public:
    Editable() : Editable(T()) {}
    explicit Editable(T inValue) : mValue(std::make_shared<T>(std::move(inValue))) {}

    /// The copy is edited on its own.
    Editable(const Editable& inOther) : Editable(*inOther) {}
    Editable& operator=(const Editable&) = delete;

    const T& operator*() const { return *mValue; }
    const T* operator->() const { return mValue.get(); }

    InterfaceRef<IAction> CreateSetAction(T inValue) { return MakeSwapAction(mValue, std::move(inValue)); }

    /// Sets one field of a struct, and on undo restores no other.
    template <class Field, class Struct>
    InterfaceRef<IAction> CreateSetAction(Field Struct::*inField, std::type_identity_t<Field> inValue)
    {
        return MakeSwapAction(std::shared_ptr<Field>(mValue, &(*mValue.*inField)), std::move(inValue));
    }

    /// Appends to a list as it is when the action runs.
    InterfaceRef<IAction> CreateAppendAction(T inElements)
    {
        return MakePlannedAction([target = mValue, elements = std::move(inElements)] {
            T list = *target;
            list.insert(list.end(), elements.begin(), elements.end());
            return ActionList{MakeSwapAction(target, std::move(list))};
        });
    }

private:
    template <class Value>
    static InterfaceRef<IAction> MakeSwapAction(std::shared_ptr<Value> inTarget, Value inValue)
    {
        return MakeEditAction([target = std::move(inTarget), other = std::move(inValue)](Direction) mutable {
            std::swap(*target, other);
            return ZUL::kResultOK;
        });
    }

    const std::shared_ptr<T> mValue;
};

} // namespace CV
