#include "actions/UndoHistory.h"

namespace CV {

Result UndoHistory::ExecuteAction(InterfaceRef<IAction> inAction)
{
    return ExecuteActionWithProperties(std::move(inAction), nullptr);
}

Result UndoHistory::ExecuteActionWithProperties(InterfaceRef<IAction> inAction,
                                                InterfaceRef<IPropertyMap> inProperties)
{
    const Result result = inAction->Do();
    if (ZUL::Succeeded(result))
        mSteps.push_back({std::move(inAction), std::move(inProperties)});
    return result;
}

bool UndoHistory::Undo()
{
    if (mSteps.empty())
        return false;
    mSteps.back().action->Undo();
    mSteps.pop_back();
    return true;
}

InterfaceRef<IPropertyMap> UndoHistory::GetUndoProperties() const
{
    return mSteps.empty() ? nullptr : mSteps.back().properties;
}

} // namespace CV
