/*
 * Runs a list of actions as one, in order, and takes them back in reverse.
 */
#include "actions/CompoundAction.h"

namespace CV {

void CompoundAction::AddAction(InterfaceRef<IAction> inAction)
{
    mActions.push_back(ZUL::Require<IAction>(inAction));
}

Result CompoundAction::Do()
{
    if (mDoneCount > 0)
        return ZUL::kResultInvalidArgument;
    try {
        for (; mDoneCount < mActions.size(); ++mDoneCount) {
            if (const Result result = mActions[mDoneCount]->Do(); ZUL::Failed(result)) {
                // The failed step is not counted yet: if the third fails, mDoneCount is 2, and
                // steps 1 and 0 are undone.
                Undo();
                return result;
            }
        }
    } catch (...) {
        Undo();
        throw;
    }
    return ZUL::kResultOK;
}

void CompoundAction::Undo()
{
    while (mDoneCount > 0)
        mActions[--mDoneCount]->Undo();
}

} // namespace CV
