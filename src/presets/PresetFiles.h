#pragma once

#include <ortiva/Preset.h>

#include <host/foundation/Files.h>

namespace Ortiva {

/// Which files of a folder the lists hold: those whose extension is ".epr", in that letter case, and that are
/// not the temporary of a save in progress.
bool IsPresetFile(const tzacore::filesupport::File& inFile);

/// Writes one preset file through a SafeSave with inRules; on success the preset stands for that file.
/// Answers ZUL::kResultFileExists when inRules keep a file that is there, and then writes nothing.
Result WritePresetFile(const InterfaceRef<IPreset>& inPreset, const std::u16string& inPath,
                       tzacore::filesupport::SaveRules inRules);

} // namespace Ortiva
