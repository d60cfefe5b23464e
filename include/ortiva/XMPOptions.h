#pragma once

#include <ortiva/Types.h>

#include <host/media/ExporterModule.h>

/// The two words that decide how a job's XMP is written.
namespace Ortiva {

/// What the user asks for. Encoders keep this word and presets store it.
using XMPExportOptions = std::uint32_t;

/// Also write the full packet beside the output, with the extension ".xmp".
inline constexpr XMPExportOptions kXMPExportOptionSidecar = 1;

/// Embed the full packet. Without it the output only gets its IDs, timecodes and technical properties.
inline constexpr XMPExportOptions kXMPExportOptionEmbed = 2;
inline constexpr XMPExportOptions kXMPExportOptionDropIngredients = 4; ///< and the pantry
inline constexpr XMPExportOptions kXMPExportOptionKeepMarkers = 8;

/// kXMPExportOptionEmbed with kXMPExportOptionKeepMarkers.
ORTIVA_API XMPExportOptions GetDefaultXMPExportOptions();

/// What an output format allows.
using XMPFormatFlags = std::uint32_t;

/// The packet is embedded and no sidecar is written, whatever the options say.
inline constexpr XMPFormatFlags kXMPFormatEmbedOnly = 1;
inline constexpr XMPFormatFlags kXMPFormatNoXMP = 2;

/// These two steer the sidecar's name in a job's list of output files.
inline constexpr XMPFormatFlags kXMPFormatSidecarMP4Only = 4;
inline constexpr XMPFormatFlags kXMPFormatSidecarFromLastFile = 8;

/// 0 for most formats. Raises ZUL::NullInterfaceException for an empty handle.
ORTIVA_API XMPFormatFlags GetXMPFlags(InterfaceRef<RQ::IExporterModule> inModule);

} // namespace Ortiva
