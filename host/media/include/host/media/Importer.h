#pragma once

#include <host/foundation/BinaryData.h>
#include <host/foundation/FrameRate.h>
#include <host/foundation/InterfaceRef.h>
#include <host/foundation/MediaTypes.h>
#include <host/foundation/PixelAspectRatio.h>
#include <host/foundation/PluginResults.h>
#include <host/media/StillSequence.h>

#include <functional>
#include <map>
#include <vector>

namespace CV::Deprecated {
class IMediaInfo;
}

namespace SV {
class IVideoFrame;
}

/// The importer host. Safe on any thread. A path always names a local file, whatever it looks like.
namespace Zorrin {

/// For what a source does not say itself.
struct ImportDefaults
{
    tzamediatypes::FrameRate videoRate;
    tzamediatypes::FrameRate audioRate;
    ZUL::ParamRect frameRect;
    tzamediatypes::PixelAspectRatio pixelAspectRatio;
};

/// Texts about a source, for the user.
using MediaProperties = std::map<std::u16string, std::u16string>;

inline constexpr std::u16string_view kPropertyHasAlpha = u"HasAlpha"; ///< "true" or "false"

/// Each operation answers one of the kImporter results for a source that cannot be used, and then changes
/// no argument. Otherwise outXMP becomes the source's packet, which is empty when it has none or a damaged
/// one (the log says why), and the importer's properties are set in ioProperties. A timecode that only the
/// container holds is added to the packet as its start timecode.
class IImportService : public ZUL::ZULUnknown
{
public:
    static constexpr ZUL::Guid kIID{"D1CDE6FB-7E90-4D4F-927D-D524641184B7"};

    /// A movie, a sound or one still.
    virtual ZUL::Result CreateMediaInfo(std::u16string_view inPath, const ImportDefaults& inDefaults,
                                        ZUL::InterfaceRef<CV::Deprecated::IMediaInfo>& outMediaInfo,
                                        SV::BinaryData& outXMP, MediaProperties& ioProperties) = 0;

    /// The stills as a movie at the default rate, with the format and the XMP of the first.
    virtual ZUL::Result
    CreateMediaInfoForStillSequence(const SV::StillSequence& inStills, const ImportDefaults& inDefaults,
                                    ZUL::InterfaceRef<CV::Deprecated::IMediaInfo>& outMediaInfo,
                                    SV::BinaryData& outXMP, MediaProperties& ioProperties) = 0;
};

struct ImporterFileType
{
    std::u16string description;
    std::u16string extensions; ///< as in "*.tif;*.tiff"; empty for media that has no file
};

class IImporter : public ZUL::ZULUnknown
{
public:
    static constexpr ZUL::Guid kIID{"F27A4D10-9E35-4B86-A1C4-70B8E6D3592F"};

    virtual std::vector<ImporterFileType> GetFileTypes() const = 0;
};

/// The import service answers this too.
class IImporterRegistry : public ZUL::ZULUnknown
{
public:
    static constexpr ZUL::Guid kIID{"8DB73A9C-526F-4145-B454-98603C920FC2"};

    virtual std::vector<ZUL::InterfaceRef<IImporter>> GetImporters() const = 0;

    /// Whether the importer that a media names makes its media up.
    virtual bool IsSyntheticImporter(std::uint32_t inImporterID) const = 0;

    /// Media without a file, in the default format; otherwise as IImportService. The one importer is "Bars":
    /// colour bars with a tone, inSettings being their duration in seconds.
    virtual ZUL::Result CreateSyntheticMediaInfo(std::u16string_view inImporter,
                                                 std::u16string_view inSettings,
                                                 const ImportDefaults& inDefaults,
                                                 ZUL::InterfaceRef<CV::Deprecated::IMediaInfo>& outMediaInfo,
                                                 SV::BinaryData& outXMP, MediaProperties& ioProperties) = 0;
};

inline constexpr ZUL::Guid kImportServiceClassID{"ABBB22E3-1D4D-4c87-8BFF-3162577F0528"};

/// The XMP that the file itself holds; empty when it holds none, or none that can be read.
SV::BinaryData ReadMetadataFromPath(std::u16string_view inPath);

/// Says in the application's log that a source's XMP is left out, and why (inReason, one sentence without its
/// full stop). Whatever refuses a source's packet says so here, as the encode goes on without it.
void LogSourceXMPLeftOut(std::string_view inReason) noexcept;

/// Calls inWhenDone once no write of metadata to a source is pending. This importer never writes to a
/// source, so that is at once and on this thread.
void FlushPendingMetadataWrites(const std::function<void()>& inWhenDone);

} // namespace Zorrin

namespace RQ {

/// A still that shows inFrame; empty for an empty frame.
ZUL::InterfaceRef<CV::Deprecated::IMediaInfo>
CreateBitmapMedia(const ZUL::InterfaceRef<SV::IVideoFrame>& inFrame, std::u16string_view inName);

} // namespace RQ
