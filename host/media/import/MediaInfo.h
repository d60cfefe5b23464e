#pragma once

#include "import/SourceTimecode.h"
#include "render/Flatten.h"

#include <host/codec/Probe.h>
#include <host/foundation/Component.h>
#include <host/foundation/FourCC.h>
#include <host/project/MediaInfo.h>

namespace Zorrin {

inline constexpr std::uint32_t kFileImporterID = ZUL::FourCC("File");
inline constexpr std::uint32_t kBarsImporterID = ZUL::FourCC("Bars");
inline constexpr std::uint32_t kBitmapImporterID = ZUL::FourCC("Bmap");

/// What is known of a source before it is opened.
struct MediaOrigin
{
    std::uint32_t importerID = 0;
    std::u16string name;
    std::u16string filePath; ///< the file with the metadata; empty when there is none
    Codec::Source source;
};

/// The one media of a source, as it was when it was opened. Never changes.
class MediaInfo : public ZUL::Component<MediaInfo, CV::Deprecated::IMediaInfo, CV::Deprecated::IMediaMetadata,
                                        RQ::ICodecSource>
{
public:
    static constexpr ZUL::Guid kIID{"B85D2F16-4A7C-4E93-9D08-E1C63A5F7B24"};

    /// Answers the importer's code, and leaves outMediaInfo alone, when the source cannot be used.
    static ZUL::Result Open(MediaOrigin inOrigin, ZUL::InterfaceRef<MediaInfo>& outMediaInfo);

    MediaInfo(MediaOrigin inOrigin, const Codec::SourceInfo& inContent);

    bool HasAlpha() const { return mContent.video && mContent.video->hasAlpha; }

    std::uint32_t GetMediaCount() const override { return 1; }
    CV::Deprecated::MediaDescription GetMediaDescription(std::uint32_t inIndex) const override;

    /// Sound is decoded and resampled as it is needed.
    ZUL::InterfaceRef<CV::Deprecated::IAudioPreparation> GetAudioPreparation(CV::FrameRate) override
    {
        return nullptr;
    }

    ZUL::Result ReadXMP(SV::BinaryData& outPacket) const override;
    bool IsDropFrame() const override;

    Codec::Source GetCodecSource() const override { return mOrigin.source; }

private:
    void* FindInterface(const ZUL::Guid& inIID) noexcept override;
    CV::Deprecated::VideoDescription DescribeVideo(const Codec::VideoInfo& inVideo) const;

    const MediaOrigin mOrigin;
    const Codec::SourceInfo mContent;
    const SourceMetadata mMetadata;
};

} // namespace Zorrin
