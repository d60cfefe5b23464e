#pragma once

#include <host/project/Types.h>

#include <host/foundation/BinaryData.h>

#include <optional>
#include <string>

/// What an importer tells the model about the media that it opened. Importers implement these interfaces; the
/// model only holds them.
namespace CV::Deprecated {

enum class VideoKind
{
    kMovie,
    kStillImage,    ///< has a frame rate of zero; without a duration of its own it lasts kStillImageDuration
    kStillSequence, ///< numbered image files, one for each frame
};

inline constexpr TickTime kStillImageDuration = TickTime::TicksToTime(5 * tzamediatypes::kTicksPerSecond);

struct VideoDescription
{
    VideoFormat format;
    TickTime duration;
    VideoKind kind = VideoKind::kMovie;
};

struct AudioDescription
{
    AudioFormat format;
    TickTime duration;
};

/// One media as it was found, before any override.
struct MediaDescription
{
    std::u16string name;     ///< becomes the master clip's
    std::u16string filePath; ///< empty for media without a file source
    std::uint32_t importerID = 0;
    std::optional<VideoDescription> video;
    std::optional<AudioDescription> audio;
};

/// Work that an importer has to do before a media's audio can be played.
class IAudioPreparation : public ZULUnknown
{
public:
    static constexpr Guid kIID{"5D6F9223-9699-474B-AE37-EBD93D8B3117"};

    virtual bool IsReady() const = 0;
    virtual void Start() = 0;
};

class IMediaInfo : public ZULUnknown
{
public:
    static constexpr Guid kIID{"A7C2394E-61D5-4B8F-9C07-E54B83D2F610"};

    virtual std::uint32_t GetMediaCount() const = 0;

    /// inIndex is below GetMediaCount.
    virtual MediaDescription GetMediaDescription(std::uint32_t inIndex) const = 0;

    /// Empty when there is nothing to prepare for playing at that rate.
    virtual InterfaceRef<IAudioPreparation> GetAudioPreparation(FrameRate inSampleRate) = 0;
};

/// Answered by a media info whose source carries metadata of its own.
class IMediaMetadata : public ZULUnknown
{
public:
    static constexpr Guid kIID{"3DFB9242-8F68-485C-B136-6D308E733F1C"};

    /// Succeeds with an empty packet when the source has none.
    virtual Result ReadXMP(SV::BinaryData& outPacket) const = 0;

    /// Whether the source's own timecode counts in drop frame.
    virtual bool IsDropFrame() const = 0;
};

} // namespace CV::Deprecated
