#pragma once

#include <host/project/Actions.h>

namespace CV {

/// The steps of an edit, or nothing for an edit that is not possible.
using Plan = std::optional<ActionList>;

/// An action that works out its steps when it is run, from its target as it is then.
/// Without a plan it fails with kResultInvalidArgument.
InterfaceRef<IAction> MakePlannedAction(std::function<Plan()> inMakePlan);

} // namespace CV
