#include "actions/UndoHistory.h"

#include <malloc.h>

namespace CV {
namespace {

/// As many steps as an encode's placed markers, for instance.
constexpr std::size_t kLongHistory = 10'000;

} // namespace

UndoHistory::~UndoHistory()
{
    if (mSteps.size() < kLongHistory)
        return;
    mSteps.clear();
    // A long history is many small blocks. The C library keeps the pages that they leave free among blocks in
    // use, and the next large work would come on top of them, unless it is asked to give them back.
    malloc_trim(0);
}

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
