#include "actions/UndoHistory.h"

#include <host/foundation/Memory.h>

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
    // A long history is many small blocks, whose pages would stay under the next large work.
    tzacore::memory::GiveBackFreedPages();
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
