#pragma once

namespace Ortiva {

/// Registers the classes of <ortiva/ClassIDs.h> with the component factory. Nothing ever unregisters them.
void RegisterClasses();

} // namespace Ortiva
