#pragma once

#include <ortiva/Types.h>

#include <host/foundation/Files.h>
#include <host/xmp/Error.h>

#include <string>

/// What an output technically is, and how XMP says so.
namespace Ortiva {

struct ORTIVA_API InternalXMPProperties
{
    std::int32_t width = 0;
    std::int32_t height = 0;
    FrameRate videoFrameRate; ///< also gives an output without video its timecode
    PixelAspectRatio pixelAspectRatio = tzamediatypes::kPixelAspectRatio_DVNTSC;
    FieldType fieldOrder = FieldType::kUnknown;
    double sampleRate = 0.0;
    AudioSampleType sampleType = AudioSampleType::kUnknown;
    AudioChannelType channelType = AudioChannelType::kUnknown;
    std::uint32_t exporterValue = 0; ///< the last of the exporter's output settings; only carried
    std::u16string formatName;       ///< the exporter module's display name
    bool dropFrame = true;
    bool hasVideo = false;
    bool hasAudio = false;
    TickTime startTime = kTime_Invalid; ///< of the output, on the source's timeline
};

/// Writes the start timecode, the format name and, for a wave file, its broadcast-wave origin. The video and
/// audio properties are written with inWriteTechnical and for a stream that exists; otherwise they are
/// deleted. Raises VantrelXMP::XMP_Error, and changes nothing, for a packet that does not parse.
ORTIVA_API void PropagateInternalPropertiesToXMP(BinaryData& ioPacket, bool inWriteTechnical,
                                                 const InternalXMPProperties& inProperties);

/// XMP's words. A value that has none gives "Progressive" from the first and "Other" from the other two.
ORTIVA_API std::u16string ConvertFieldOrderToString(FieldType inFieldOrder);
ORTIVA_API std::u16string ConvertSampleSizeToString(AudioSampleType inSampleType);
ORTIVA_API std::u16string ConvertChannelToString(AudioChannelType inChannelType);

/// Between displays and the exact names of xmpDM:timeFormat. No match gives kUnknown, or an empty text.
ORTIVA_API TimeDisplay GetDisplayModeForTimecodeFormat(std::u16string_view inTimeFormat);
ORTIVA_API std::u16string GetTimecodeFormatForDisplayMode(TimeDisplay inDisplay);

/// The user's folder of export templates, or else of preservation rules. It is made when it is missing, and
/// answered also when that fails.
ORTIVA_API tzacore::filesupport::Dir GetTemplateFolderDir(bool inExportTemplates);

} // namespace Ortiva
