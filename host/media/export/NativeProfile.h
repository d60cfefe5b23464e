#pragma once

#include <host/media/Exporter.h>

/// A native profile is the exporters' own kind of preset file: a list of tags in little-endian UTF-16.
///
///     <Header WriterFormatName="H.264" Name="Phone" Header Comments="Small and quick"/>
///     <Param ID="VNTLVideoWidth" Value="640"/>
///
/// A value is a decimal number, "true" or "false", or a point such as "10,11". Other tags are passed over.
namespace RQ {

inline constexpr std::u16string_view kNativeProfileExtension = u"vpr";

/// Sets those of ioParams for which the file has a value of their type, whatever their range.
/// Answers kResultReadFailed for a file that cannot be read, and kExporterSDKError for one that is no
/// profile.
ZUL::Result ReadNativeProfile(std::u16string_view inPath, SV::IExporterParamContainer& ioParams,
                              ExportStreams& outStreams);

} // namespace RQ
