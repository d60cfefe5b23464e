/*
 * Turns a file, a numbered run of stills or a request for bars into media info, and lists the
 * importers for them. Each way in checks or completes its own input, describes the source as a
 * MediaOrigin and hands that to Import, which opens it and fills the outputs. The service keeps no
 * state between calls: what is learnt of a source lives in the MediaInfo that it returns.
 */
#include <host/media/Importer.h>

#include "Classes.h"
#include "import/MediaInfo.h"

#include <host/foundation/ClassFactory.h>
#include <host/foundation/Files.h>
#include <host/foundation/PathUtils.h>
#include <host/foundation/Strings.h>

#include <cmath>

namespace Zorrin {
namespace {

using CV::Deprecated::IMediaInfo;
using ZUL::InterfaceRef;
using ZUL::Result;

// CreateSyntheticMediaInfo compares the name; the description is what the media is then called.
constexpr std::u16string_view kBarsImporterName = u"Bars";
constexpr std::u16string_view kBarsDescription = u"Bars and Tone";

class Importer : public ZUL::Component<Importer, IImporter>
{
public:
    explicit Importer(std::vector<ImporterFileType> inFileTypes) : mFileTypes(std::move(inFileTypes)) {}

    std::vector<ImporterFileType> GetFileTypes() const override { return mFileTypes; }

private:
    const std::vector<ImporterFileType> mFileTypes;
};

// Joins the extensions of a type into one pattern text: mov and mp4 give "*.mov;*.mp4". The first
// gets no separator, as patterns is still empty then.
std::vector<ImporterFileType> ListCodecFileTypes()
{
    std::vector<ImporterFileType> types;
    for (const Codec::FileType& type : Codec::GetFileTypes()) {
        std::u16string patterns;
        for (const std::u16string& extension : type.extensions)
            patterns += (patterns.empty() ? u"*." : u";*.") + extension;
        types.push_back({type.description, patterns});
    }
    return types;
}

/// An export may come after the process has changed its working folder.
std::u16string Absolute(std::u16string_view inPath)
{
    return tzacore::filesupport::File(inPath).FullPath();
}

// For a run of stills the path is that of the first, so the XMP of that one file stands for the
// whole run.
MediaOrigin FileOrigin(const std::u16string& inPath, Codec::Source inSource)
{
    const auto parts = ZUL::PathUtils::SplitPath(inPath);
    return {kFileImporterID, parts.name + parts.extension, inPath, std::move(inSource)};
}

// A failed Open returns before any output is touched, so the caller keeps what it passed in. On
// success the alpha property replaces an earlier value of that name.
Result Import(MediaOrigin inOrigin, InterfaceRef<IMediaInfo>& outMediaInfo, SV::BinaryData& outXMP,
              MediaProperties& ioProperties)
{
    InterfaceRef<MediaInfo> mediaInfo;
    if (const Result result = MediaInfo::Open(std::move(inOrigin), mediaInfo); ZUL::Failed(result))
        return result;
    outMediaInfo = mediaInfo;
    ioProperties[std::u16string(kPropertyHasAlpha)] = mediaInfo->HasAlpha() ? u"true" : u"false";
    return mediaInfo->ReadXMP(outXMP);
}

class ImportService : public ZUL::Component<ImportService, IImportService, IImporterRegistry>
{
public:
    Result CreateMediaInfo(std::u16string_view inPath, const ImportDefaults&,
                           InterfaceRef<IMediaInfo>& outMediaInfo, SV::BinaryData& outXMP,
                           MediaProperties& ioProperties) override
    {
        const std::u16string path = Absolute(inPath);
        return Import(FileOrigin(path, Codec::FileSource{path}), outMediaInfo, outXMP, ioProperties);
    }

    Result CreateMediaInfoForStillSequence(const SV::StillSequence& inStills,
                                           const ImportDefaults& inDefaults,
                                           InterfaceRef<IMediaInfo>& outMediaInfo, SV::BinaryData& outXMP,
                                           MediaProperties& ioProperties) override
    {
        // Has to come before front() below, which is undefined on an empty list.
        if (inStills.GetCount() == 0)
            return RQ::kImporterNoContent;
        Codec::StillSequenceSource stills{.frameRate = inDefaults.videoRate};
        for (std::uint32_t index = 0; index < inStills.GetCount(); ++index)
            stills.paths.push_back(Absolute(inStills.GenerateNthFileName(index)));
        // stills is copied here, not moved, since the first argument refers to a path inside it.
        return Import(FileOrigin(stills.paths.front(), stills), outMediaInfo, outXMP, ioProperties);
    }

    std::vector<InterfaceRef<IImporter>> GetImporters() const override
    {
        const ImporterFileType bars{.description = std::u16string(kBarsDescription)};
        return {ZUL::MakeComponent<Importer>(ListCodecFileTypes()),
                ZUL::MakeComponent<Importer>(std::vector{bars})};
    }

    bool IsSyntheticImporter(std::uint32_t inImporterID) const override
    {
        // Media made from a bitmap has an importer ID of its own, for which this answers false.
        return inImporterID == kBarsImporterID;
    }

    Result CreateSyntheticMediaInfo(std::u16string_view inImporter, std::u16string_view inSettings,
                                    const ImportDefaults& inDefaults, InterfaceRef<IMediaInfo>& outMediaInfo,
                                    SV::BinaryData& outXMP, MediaProperties& ioProperties) override
    {
        using namespace tzacore::utility;
        if (inImporter != kBarsImporterName)
            return RQ::kImporterNotFound;
        // The settings are a length in seconds, as text: "2.5" gives two and a half seconds. Text
        // that is no number counts as 0 and is refused like a negative length. NaN needs the
        // isfinite test, since comparing it with 0 is false.
        const double seconds = StringToNumber<double>(UTF16to8(inSettings)).value_or(0);
        if (!std::isfinite(seconds) || seconds <= 0)
            return RQ::kImporterNoContent;

        const Codec::BarsSource bars{.duration = tzamediatypes::TickTime::SecondsToTime(seconds),
                                     .format = {inDefaults.frameRect.Width(), inDefaults.frameRect.Height(),
                                                inDefaults.pixelAspectRatio},
                                     .frameRate = inDefaults.videoRate,
                                     .sampleRate = inDefaults.audioRate};
        // The empty path tells MediaInfo that there is no file with metadata, so this media does
        // not offer IMediaMetadata.
        return Import({kBarsImporterID, std::u16string(kBarsDescription), {}, bars}, outMediaInfo, outXMP,
                      ioProperties);
    }
};

} // namespace

void RegisterImportService()
{
    ZUL::ClassFactory::RegisterComponent<ImportService>(kImportServiceClassID, "ImportService");
}

} // namespace Zorrin
