#pragma once

#include <filesystem>
#include <string_view>

namespace Lodo {

/// Replaces the file at inPath, or what stands at its name, all at once with inText: the text goes into a
/// temporary file of our own making beside it, never through a link, which then takes the name whole. The
/// file keeps the permissions of the regular file that it replaces. On failure the name is as it was. The
/// library links nothing, so it keeps this small copy of the host's rule for saves.
bool ReplaceFile(const std::filesystem::path& inPath, std::string_view inText);

} // namespace Lodo
