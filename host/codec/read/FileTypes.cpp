/*
 * Holds the table of accepted formats and answers from it which entry a demuxer of libav belongs
 * to, and which descriptions and extensions to list. Recognition goes by the demuxer's name alone;
 * the extensions serve only GetFileTypes. Stills can also be tested by their codec.
 */
#include "read/FileTypes.h"

#include <host/codec/Probe.h>

#include <algorithm>

namespace Codec {
namespace {

using enum FileKind;

// FindFileType compares nothing but the first field. Extensions must be parted by exactly one
// blank, since Words makes an empty entry of each further one.
constexpr KnownFileType kFileTypes[] = {
    {"mov", kIndexed, u"MPEG-4 and QuickTime Movie", u"mp4 m4v m4a mov 3gp 3g2 f4v"},
    {"matroska", kIndexed, u"Matroska and WebM Movie", u"mkv mka webm"},
    {"avi", kStreamed, u"AVI Movie", u"avi"},
    {"mpeg", kStreamed, u"MPEG Program Stream", u"mpg mpeg vob"},
    {"mpegts", kStreamed, u"MPEG Transport Stream", u"ts m2t m2ts mts"},
    {"dv", kStreamed, u"DV Stream", u"dv"},
    {"mxf", kStreamed, u"MXF Movie", u"mxf"},
    {"flv", kStreamed, u"FLV Movie", u"flv"},
    {"asf", kStreamed, u"ASF Media", u"asf wmv wma"},
    {"ogg", kStreamed, u"Ogg Media", u"ogg ogv oga opus"},
    {"nut", kStreamed, u"NUT Movie", u"nut"},
    {"yuv4mpegpipe", kStreamed, u"YUV4MPEG Movie", u"y4m"},
    {"wav", kStreamed, u"Waveform Audio", u"wav"},
    {"aiff", kStreamed, u"AIFF Audio", u"aif aiff"},
    {"flac", kStreamed, u"FLAC Audio", u"flac"},
    {"mp3", kStreamed, u"MPEG Audio", u"mp3 mp2"},
    {"aac", kStreamed, u"AAC Audio", u"aac"},
    {"ac3", kStreamed, u"AC-3 Audio", u"ac3"},
    {"gif", kAnimation, u"GIF Image", u"gif"},
    {"apng", kAnimation, u"Animated PNG Image", u"apng"},
    {"bmp_pipe", kStill, u"Bitmap Image", u"bmp"},
    {"dpx_pipe", kStill, u"DPX Image", u"dpx"},
    {"jpeg_pipe", kStill, u"JPEG Image", u"jpg jpeg"},
    {"png_pipe", kStill, u"PNG Image", u"png"},
    {"tiff_pipe", kStill, u"TIFF Image", u"tif tiff"},
    {"webp_pipe", kStill, u"WebP Image", u"webp"},
    {"image2", kStill, u"TGA Image", u"tga"},
};

std::vector<std::u16string> Words(std::u16string_view inText)
{
    // One empty word to start with, so that back() is valid from the first character on. An empty
    // text therefore gives one empty word, not an empty list.
    std::vector<std::u16string> words(1);
    for (const char16_t character : inText) {
        if (character == u' ')
            words.emplace_back();
        else
            words.back() += character;
    }
    return words;
}

} // namespace

const KnownFileType* FindFileType(const AVInputFormat& inFormat)
{
    const std::string_view names = inFormat.name;
    // The name may be a list: "matroska,webm" is cut to "matroska". Without a comma, find gives
    // npos and substr keeps the whole name.
    const auto* const found =
        std::ranges::find(kFileTypes, names.substr(0, names.find(',')), &KnownFileType::demuxer);
    return found != std::end(kFileTypes) ? found : nullptr;
}

bool IsKnownStill(const AVFormatContext& inStill)
{
    constexpr AVCodecID kCodecs[] = {AV_CODEC_ID_BMP,   AV_CODEC_ID_DPX,  AV_CODEC_ID_MJPEG, AV_CODEC_ID_PNG,
                                     AV_CODEC_ID_TARGA, AV_CODEC_ID_TIFF, AV_CODEC_ID_WEBP};
    // The stream count is tested first, so that streams[0] is read only when it exists.
    return inStill.nb_streams == 1 && std::ranges::count(kCodecs, inStill.streams[0]->codecpar->codec_id) > 0;
}

std::vector<FileType> GetFileTypes()
{
    std::vector<FileType> types;
    for (const KnownFileType& type : kFileTypes)
        types.push_back({std::u16string(type.description), Words(type.extensions)});
    return types;
}

} // namespace Codec
