#pragma once

#include <host/project/Actions.h>

#include <host/foundation/Component.h>

#include <utility>

namespace CV {

enum class Direction
{
    kDo,
    kUndo,
};

/// An action and its edit in one small object, with no function wrappers and no shared copies of its state.
/// The edit is called with kDo to take effect and with kUndo to take back a kDo that succeeded.
template <class Edit>
class EditAction : public ZUL::Component<EditAction<Edit>, IAction>
{
public:
    explicit EditAction(Edit inEdit) : mEdit(std::move(inEdit)) {}

    Result Do() override
    {
        if (mIsInEffect)
            return ZUL::kResultInvalidArgument;
        const Result result = mEdit(Direction::kDo);
        mIsInEffect = ZUL::Succeeded(result);
        return result;
    }

    void Undo() override
    {
        if (std::exchange(mIsInEffect, false))
            mEdit(Direction::kUndo);
    }

private:
    bool mIsInEffect = false;
    Edit mEdit;
};

/// inEdit(Direction) answers a Result, and changes nothing when its kDo fails. An edit whose do and undo are
/// one swap may ignore the direction. Since a history keeps the action, the edit may not hold the executor
/// that will run it.
template <class Edit>
InterfaceRef<IAction> MakeEditAction(Edit inEdit)
{
    return ZUL::MakeComponent<EditAction<Edit>>(std::move(inEdit));
}

} // namespace CV
