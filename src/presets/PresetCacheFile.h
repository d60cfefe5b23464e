#pragma once

#include <ortiva/ProxyPreset.h>

#include <map>

/// PresetCache.xml in the preferences folder; docs/file-formats.md describes it.
namespace Ortiva {

using ProxiesByPath = std::map<std::u16string, ProxyPreset>;
using ProxiesByFolder = std::map<std::u16string, ProxiesByPath>;

/// Empty when the file is missing, unreadable or was written for another language.
/// A damaged record is left out. The records have no presets attached.
ProxiesByFolder LoadPresetCacheFile();

/// A failure leaves the earlier file, and the language that it was written for, as they were.
void SavePresetCacheFile(const ProxiesByFolder& inProxies);

} // namespace Ortiva
