#pragma once

#include <host/codec/Source.h>
#include <host/foundation/Result.h>

#include <optional>

namespace Codec {

struct VideoInfo
{
    /// As it is shown, so turned upright. The field type is kUnspecified when a movie does not say.
    FrameFormat format;

    /// The usual rate where it varies. A still has a rate and a duration of zero, and shows at every time.
    tzamediatypes::FrameRate frameRate;

    /// Whole frames, from the start of the source to the end of the last picture.
    tzamediatypes::TickTime duration;

    bool hasAlpha = false;

    bool IsStill() const { return frameRate.IsZero(); }
};

struct AudioInfo
{
    tzamediatypes::FrameRate sampleRate;

    /// Three to eight channels count as 5.1, and more as 16 channels.
    SV::AudioChannelType channelType = SV::AudioChannelType::kUnknown;

    /// From the start of the source, so it includes the silence before a sound that starts late.
    tzamediatypes::TickTime duration;
};

/// What a source holds: its main picture and its main sound, at least one of them.
struct SourceInfo
{
    std::optional<VideoInfo> video;
    std::optional<AudioInfo> audio;

    /// The first frame's own timecode, such as 01:00:00:00; empty when there is none. In drop frame the last
    /// separator is a semicolon or a dot.
    std::string timecode;
};

struct ProbeResult
{
    /// kResultOK, kResultOutOfMemory, or one of these codes of PluginResults.h:
    ///
    ///     kImporterFileOpenFailed           missing, not permitted, or no regular file
    ///     kImporterFileReadFailed           the system could not read it
    ///     kImporterNoContent                empty, or without any duration
    ///     kImporterNotFound                 none of the file types below
    ///     kImporterBadFile                  truncated or damaged
    ///     kImporterBadHeader                an impossible size or rate
    ///     kImporterNoImportableStreams      neither picture nor sound
    ///     kImporterUnsupportedCompression   no decoder for the picture, or a side longer than kLongestSide
    ///     kImporterUnsupportedAudioFormat   no decoder for the sound
    ///     kImporterBadCodec                 the decoder refuses the stream
    ///     kImporterDecompressionError       a stream has data, but no picture or sound decodes from it
    ///
    /// A stream that is announced but holds no data is left out.
    ZUL::Result result = ZUL::kResultOK;
    SourceInfo info;
};

ProbeResult Probe(const Source& inSource);

struct FileType
{
    std::u16string description;
    std::vector<std::u16string> extensions; ///< lower case, without a dot
};

/// The kinds of file that a FileSource opens. The content decides, not the extension.
std::vector<FileType> GetFileTypes();

} // namespace Codec
