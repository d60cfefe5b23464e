/*
 * Builds the codec settings for one export from the module, the traits of the source, the
 * parameters, the wanted streams and the path. The path chooses the container first, since the
 * video and audio formats are then moved to the nearest ones that this container can hold. A
 * stream is filled in only when the caller wants it, the module can write it and the source has
 * it.
 */
#include "export/OutputFormat.h"

#include <host/media/AspectCode.h>
#include <host/media/ParamIDs.h>

#include <cmath>

namespace RQ {
namespace {

using tzamediatypes::PixelAspectRatio;
using Params = SV::IExporterParamContainer;

/// Wide enough for 640 x 480 to count as the shape of 720 x 480 at 10:11, which is 2.3 % wider.
constexpr double kSameShapeTolerance = 0.03;

template <class T = std::int32_t>
T Read(const Params& inParams, std::u16string_view inID)
{
    // value() throws when the parameter is missing or has another type, so callers read only
    // parameters that the module is sure to have.
    return SV::GetParamValue<T>(inParams, inID).value();
}

/// Square pixels for a frame that was resized to the shape in which the source is shown, such as 1280 x 720
/// for an anamorphic 1440 x 1080. Otherwise the source's: a picture is fitted into the frame, not stretched.
PixelAspectRatio MatchSourceAspect(const CV::VideoFormat& inSource, const Codec::FrameFormat& inFrame)
{
    const ZUL::ParamRect& rect = inSource.frameRect;
    // The height test guards the division below. A frame of the source's own size was not resized
    // and keeps the source's aspect without any comparison of shapes.
    if (rect.Height() <= 0 || (inFrame.width == rect.Width() && inFrame.height == rect.Height()))
        return inSource.pixelAspectRatio;
    // A 1440 x 1080 source at 4:3 is shown at 1.778, the same as 1280 / 720, so the pixels become
    // square. A square-pixel 1920 x 1080 source in a 640 x 480 frame compares 1.778 with 1.333, is
    // 33 % off and keeps its own aspect.
    const double sourceShape = rect.Width() * inSource.pixelAspectRatio.ToDouble() / rect.Height();
    const double frameShape = static_cast<double>(inFrame.width) / inFrame.height;
    return std::abs(sourceShape / frameShape - 1) < kSameShapeTolerance
               ? tzamediatypes::kPixelAspectRatio_Square
               : inSource.pixelAspectRatio;
}

PixelAspectRatio ReadPixelAspect(const Params& inParams, const CV::VideoFormat& inSource,
                                 const Codec::FrameFormat& inFrame)
{
    // The same parameter ID comes in two forms. A point holds the ratio itself, so 10, 11 means
    // 10:11; otherwise the value is read as an aspect code.
    if (const auto terms = SV::GetParamValue<SV::IntPoint>(inParams, kParamVideoAspect))
        return PixelAspectRatio(terms->x, terms->y);
    const auto code = static_cast<AspectCode>(Read(inParams, kParamVideoAspect));
    // A code that gives no ratio for this frame size falls back to matching the source.
    return GetPixelAspectForCode(code, inFrame.width, inFrame.height)
        .value_or(MatchSourceAspect(inSource, inFrame));
}

Codec::VideoFormat ReadVideoFormat(const Params& inParams, const CV::VideoFormat& inSource,
                                   Codec::Container inContainer)
{
    Codec::FrameFormat frame{.width = Read(inParams, kParamVideoWidth),
                             .height = Read(inParams, kParamVideoHeight),
                             .fieldType =
                                 static_cast<tzamediatypes::FieldType>(Read(inParams, kParamVideoFieldType))};
    // This needs the width and height set above, and has to come before NearestEncodable, which
    // takes the complete frame.
    frame.pixelAspect = ReadPixelAspect(inParams, inSource, frame);
    return {Codec::NearestEncodable(inContainer, frame),
            tzamediatypes::FrameRate::Create(Read<std::int64_t>(inParams, kParamVideoFPS))};
}

Codec::AudioFormat ReadAudioFormat(const Params& inParams, Codec::Container inContainer)
{
    const Codec::AudioFormat audio{Read(inParams, kParamAudioSampleRate),
                                   static_cast<SV::AudioChannelType>(Read(inParams, kParamAudioChannelType))};
    return Codec::NearestEncodable(inContainer, audio);
}

} // namespace

Codec::ExportSettings ReadOutputFormat(const ModuleInfo& inModule, const SourceTraits& inSource,
                                       const Params& inParams, ExportStreams inStreams,
                                       std::u16string_view inPath)
{
    Codec::ExportSettings format{.path = std::u16string(inPath),
                                 .container = inModule.TypeForPath(inPath).container};
    // The kind is tested first because Read would throw for a module without this parameter. The
    // sequence container replaces the one chosen from the path.
    if (inModule.kind == OutputKind::kStills && Read<bool>(inParams, kParamStillSequence))
        format.container = Codec::Container::kTIFFSequence;
    // Only movies have a quality and an audio bitrate to read. The bitrate parameter is in
    // kilobits, so 192 becomes 192000.
    if (inModule.kind == OutputKind::kMovie) {
        format.rateFactor = Read(inParams, kParamVideoQuality);
        format.audioBitsPerSecond = Read(inParams, kParamAudioBitrate) * kBitsPerKilobit;
    }
    // When one of the three conditions fails, the optional stays empty, which the description and
    // summary take as no video.
    if (inStreams.video && inModule.HasVideo() && inSource.hasVideo)
        format.video = ReadVideoFormat(inParams, inSource.video, format.container);
    if (inStreams.audio && inModule.HasAudio() && inSource.hasAudio)
        format.audio = ReadAudioFormat(inParams, format.container);
    return format;
}

} // namespace RQ
