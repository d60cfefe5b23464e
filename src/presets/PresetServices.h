#pragma once

#include <ortiva/PresetDb.h>

/// What all file-based preset handlers share: the preset database and the worker queue. They are held from
/// the library's start, or from their first use before that, until its stop or the end of the process.
namespace Ortiva {

/// The debug switch "KOV.EnablePresetDB".
bool IsPresetDbEnabled();

InterfaceRef<IPresetDb> GetPresetDb();

/// Returns at once; the worker queue's thread caches the folders.
void QueueFolderScan(std::vector<std::u16string> inFolders, PresetType inType, bool inRecursive);

} // namespace Ortiva
