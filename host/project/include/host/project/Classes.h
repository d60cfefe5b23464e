#pragma once

namespace CV {

/// Registers the model's classes with the component factory, in place of any earlier registration.
void RegisterClasses();

} // namespace CV
