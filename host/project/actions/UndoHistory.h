#pragma once

#include <host/project/Actions.h>

#include <boost/container/small_vector.hpp>

namespace CV {

/// The base that makes a component object an executor.
class UndoHistory : public IActionExecutor
{
public:
    using Extends = IActionExecutor;

    ~UndoHistory() override;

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

    /// Many executors, as every marker is, have one step or none, which they keep inline.
    boost::container::small_vector<Step, 1> mSteps;
};

} // namespace CV
