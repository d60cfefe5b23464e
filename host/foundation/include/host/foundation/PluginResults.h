#pragma once

#include <host/foundation/Result.h>

/// What importers and exporters answer (facility 0x07).
namespace RQ {

inline constexpr ZUL::Result kImporterNotFound = ZUL::MakeResult(0xA0070064);
inline constexpr ZUL::Result kImporterBadFile = ZUL::MakeResult(0xA0070066);
inline constexpr ZUL::Result kImporterNoContent = ZUL::MakeResult(0xA0070069);
inline constexpr ZUL::Result kImporterBadCompression = ZUL::MakeResult(0xA007006B);
inline constexpr ZUL::Result kImporterBadCodec = ZUL::MakeResult(0xA007006C);
inline constexpr ZUL::Result kImporterBadHeader = ZUL::MakeResult(0xA007007F);
inline constexpr ZUL::Result kImporterUnsupportedCompression = ZUL::MakeResult(0xA0070080);
inline constexpr ZUL::Result kImporterFileOpenFailed = ZUL::MakeResult(0xA0070081);
inline constexpr ZUL::Result kImporterNoImportableStreams = ZUL::MakeResult(0xA0070082);
inline constexpr ZUL::Result kImporterFileReadFailed = ZUL::MakeResult(0xA0070083);
inline constexpr ZUL::Result kImporterUnsupportedAudioFormat = ZUL::MakeResult(0xA0070084);
inline constexpr ZUL::Result kImporterUnsupportedVideoBitDepth = ZUL::MakeResult(0xA0070085);
inline constexpr ZUL::Result kImporterDecompressionError = ZUL::MakeResult(0xA0070086);

inline constexpr ZUL::Result kExporterUnknownError = ZUL::MakeResult(0xA0070208);
inline constexpr ZUL::Result kExporterDiskFull = ZUL::MakeResult(0xA0070209);
inline constexpr ZUL::Result kExporterOutOfMemory = ZUL::MakeResult(0xA007020A);
inline constexpr ZUL::Result kExporterFileNotFound = ZUL::MakeResult(0xA007020B);
inline constexpr ZUL::Result kExporterPermissionDenied = ZUL::MakeResult(0xA007020C);
inline constexpr ZUL::Result kExporterCannotOpen = ZUL::MakeResult(0xA007020D);
inline constexpr ZUL::Result kExporterDuplicateFile = ZUL::MakeResult(0xA007020E);
inline constexpr ZUL::Result kExporterIOError = ZUL::MakeResult(0xA007020F);
inline constexpr ZUL::Result kExporterFileInUse = ZUL::MakeResult(0xA0070210);
inline constexpr ZUL::Result kExporterInvalidDrive = ZUL::MakeResult(0xA0070211);
inline constexpr ZUL::Result kExporterCodecError = ZUL::MakeResult(0xA0070212);
inline constexpr ZUL::Result kExporterExceedsMaxDuration = ZUL::MakeResult(0xA0070217);
inline constexpr ZUL::Result kExporterIncompatibleVideoCodec = ZUL::MakeResult(0xA0070218);
inline constexpr ZUL::Result kExporterIncompatibleAudioCodec = ZUL::MakeResult(0xA0070219);

// The plug-in has left a text of its own with SDKErrors. Only the first of the three is a failure.
inline constexpr ZUL::Result kExporterSDKError = ZUL::MakeResult(0xA0070213);
inline constexpr ZUL::Result kExporterSDKWarning = ZUL::MakeResult(0x20070214);
inline constexpr ZUL::Result kExporterSDKInfo = ZUL::MakeResult(0x20070215);

} // namespace RQ
