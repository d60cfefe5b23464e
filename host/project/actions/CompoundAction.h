#pragma once

#include <host/project/Actions.h>

#include <host/foundation/Component.h>

namespace CV {

class CompoundAction : public ZUL::Component<CompoundAction, ICompoundAction>
{
public:
    explicit CompoundAction(ActionList inActions = {}) : mActions(std::move(inActions)) {}

    void AddAction(InterfaceRef<IAction> inAction) override;
    bool IsEmpty() const override { return mActions.empty(); }

    Result Do() override;
    void Undo() override;

private:
    ActionList mActions;
    std::size_t mDoneCount = 0;
};

} // namespace CV
