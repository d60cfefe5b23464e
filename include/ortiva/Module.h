#pragma once

#include <ortiva/ClassIDs.h>

#include <string>

namespace Ortiva {

/// Starts the library; call it before anything else. Calls are counted, and only the first does work: it
/// registers the classes of ClassIDs.h and starts the host libraries. Safe on any thread.
ORTIVA_API void Initialize();

/// Call it once for each Initialize, also for one that raised. The last call saves the preset cache, aborts
/// running exports and stops the host libraries. Does nothing while the library is not started.
ORTIVA_API void Terminate();

/// These two pass straight to the format wrapper library's plug-in cache.
ORTIVA_API void ClearKOVPluginCache();
ORTIVA_API void SetPluginCacheKey(const std::u16string& inKey);

} // namespace Ortiva
