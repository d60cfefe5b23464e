#pragma once

#include <host/project/Actions.h>

namespace CV {

/// The base that makes a component object an executor.
class UndoHistory : public IActionExecutor
{
public:
    using Extends = IActionExecutor;

    Result ExecuteAction(InterfaceRef<IAction> inAction) override;
    Result ExecuteActionWithProperties(InterfaceRef<IAction> inAction,
                                       InterfaceRef<IPropertyMap> inProperties) override;
    bool Undo() override;
    InterfaceRef<IPropertyMap> GetUndoProperties() const override;

private:
    struct Step
    {
        InterfaceRef<IAction> action;
        InterfaceRef<IPropertyMap> properties;
    };

    std::vector<Step> mSteps;
};

} // namespace CV
