/*
 * Wraps a plan function in an edit that makes its steps afresh at each kDo and keeps them for the
 * kUndo.
 */
#include "actions/PlannedAction.h"

#include "actions/CompoundAction.h"
#include "actions/EditAction.h"

namespace CV {

InterfaceRef<IAction> MakePlannedAction(std::function<Plan()> inMakePlan)
{
    return MakeEditAction([steps = InterfaceRef<IAction>(),
                           makePlan = std::move(inMakePlan)](Direction inDirection) mutable -> Result {
        if (inDirection == Direction::kUndo) {
            steps->Undo();
            return ZUL::kResultOK;
        }
        Plan plan = makePlan();
        if (!plan)
            return ZUL::kResultInvalidArgument;
        steps = ZUL::MakeComponent<CompoundAction>(std::move(*plan));
        // If a step fails, the compound has already undone the earlier ones, so a failed kDo
        // leaves nothing for kUndo.
        return steps->Do();
    });
}

} // namespace CV
