/*
 * Builds actions from plain functions and from lists of other actions. Both kinds are run and
 * taken back through IAction.
 */
#include <host/project/Actions.h>

#include "actions/EditAction.h"

#include <host/foundation/ClassFactory.h>

namespace CV {

InterfaceRef<IAction> MakeAction(std::function<Result()> inDo, std::function<void()> inUndo)
{
    return MakeEditAction(
        [makeDo = std::move(inDo), makeUndo = std::move(inUndo)](Direction inDirection) -> Result {
            // EditAction passes kUndo after a successful kDo, so inUndo can rely on inDo having
            // taken effect.
            if (inDirection == Direction::kDo)
                return makeDo();
            makeUndo();
            return ZUL::kResultOK;
        });
}

InterfaceRef<ICompoundAction> MakeCompoundAction(const ActionList& inActions)
{
    auto compound = ZUL::RequireInstance<ICompoundAction>(kCompoundActionClassID);
    for (const auto& action : inActions)
        compound->AddAction(action);
    return compound;
}

} // namespace CV
