#pragma once

#include <host/foundation/Result.h>

// The start and stop of the host libraries, in the order in which they start; they stop in reverse.
// A start registers its library's classes with the component factory, also over a class that an application
// registered earlier. A stop leaves them registered. Either may be repeated.

/// Application services: the project model, the parameter objects, the importer and the event service.
namespace Trevalle {
void Initialize();
void Terminate();
} // namespace Trevalle

/// The exporter host.
namespace RQ::Dellquist {
ZUL::Result Initialize();

/// Aborts the running exports and returns when each has broadcast its completion and its thread has ended.
/// So do not call it while holding a lock that a listener takes.
ZUL::Result Shutdown();
} // namespace RQ::Dellquist

/// The video filters and the frame renderer.
namespace RQ::Quorrel {
ZUL::Result Initialize();
ZUL::Result Shutdown();
} // namespace RQ::Quorrel

/// Plug-in support.
namespace RQ::Haskett {
ZUL::Result Initialize();

/// Forgets the texts of SDKErrors.
ZUL::Result Shutdown();
} // namespace RQ::Haskett

/// Preferences and the application log.
namespace KOV::foundation {
void Initialize();
void Terminate();
} // namespace KOV::foundation

/// The post-encode host.
namespace Kelloway {
void Initialize();
void Terminate();
} // namespace Kelloway
