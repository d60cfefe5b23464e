#pragma once

#include <ortiva/FileHelpers.h>

#include <host/media/Importer.h>

namespace Ortiva {

/// The importers' file types in their order. The first importer that offers a description wins.
std::vector<FileType> CollectFileTypes(const std::vector<InterfaceRef<Zorrin::IImporter>>& inImporters);

} // namespace Ortiva
