#include "actions/PlannedAction.h"

#include "actions/CompoundAction.h"

#include <memory>

namespace CV {

InterfaceRef<IAction> MakePlannedAction(std::function<Plan()> inMakePlan)
{
    const auto steps = std::make_shared<InterfaceRef<IAction>>();
    return MakeAction(
        [steps, makePlan = std::move(inMakePlan)] {
            Plan plan = makePlan();
            if (!plan)
                return ZUL::kResultInvalidArgument;
            *steps = ZUL::MakeComponent<CompoundAction>(std::move(*plan));
            return (*steps)->Do();
        },
        [steps] { (*steps)->Undo(); });
}

} // namespace CV
