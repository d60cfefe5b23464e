/*
 * Opens a file, a still sequence or a synthetic name as a media info, and builds master clips from
 * media infos. CreateMediaInfoFromPath sends synthetic names to the importer registry and other
 * paths to the import service. The helpers that take a file path go through ImportedFile, which
 * imports once and holds the result beside what it produced; that result has to be checked before
 * the media info is relied on.
 */
#include <ortiva/MediaHelpers.h>

#include "MediaAccess.h"
#include "StringTokenizer.h"

#include <host/foundation/ClassFactory.h>
#include <host/foundation/Contract.h>

#include <algorithm>

namespace Ortiva {

using CV::Deprecated::IMedia;
using CV::Deprecated::IMediaInfo;

const std::u16string_view kSyntheticImporterPrefix = u"Synthetic:";

namespace {

// Passed along by each of the three calls that create a media info, so files, still sequences and
// synthetic media start from the same values.
constexpr Zorrin::ImportDefaults kImportDefaults{
    .videoRate = tzamediatypes::kFrameRate_VideoNTSC,
    .audioRate = tzamediatypes::kFrameRate_Audio32000,
    .frameRect = {.right = 720, .bottom = 480},
    .pixelAspectRatio = tzamediatypes::kPixelAspectRatio_DVNTSC,
};

InterfaceRef<Zorrin::IImportService> GetImportService()
{
    return ZUL::RequireInstance<Zorrin::IImportService>(Zorrin::kImportServiceClassID);
}

void PrepareMediaAudio(const InterfaceRef<IMedia>& inMedia)
{
    const auto stream = GetAudioStream(inMedia);
    const auto mediaInfo = inMedia->GetMediaInfo();
    // Media without sound is passed over, and a preparation that is already complete is not
    // started again.
    if (!stream || !mediaInfo)
        return;
    if (const auto preparation = mediaInfo->GetAudioPreparation(stream->GetSampleRate());
        preparation && !preparation->IsReady())
        preparation->Start();
}

/// A media info and its packet, for callers that have no use for the importer's properties.
struct ImportedFile
{
    explicit ImportedFile(std::u16string_view inPath)
    {
        Zorrin::MediaProperties properties;
        // Assigned in the body, not in an initializer: result is declared first, while xmp and
        // mediaInfo have to be constructed before the call fills them.
        result = CreateMediaInfoFromPath(inPath, xmp, properties, mediaInfo);
    }

    Result result;
    BinaryData xmp;
    InterfaceRef<IMediaInfo> mediaInfo;
};

} // namespace

bool IsSyntheticFileName(std::u16string_view inName)
{
    // The match is exact and includes the colon, so "synthetic:Bars" and plain "Synthetic" both
    // count as ordinary file names.
    return inName.starts_with(kSyntheticImporterPrefix);
}

Result CreateMediaInfoFromPath(std::u16string_view inPath, BinaryData& ioXMP,
                               Zorrin::MediaProperties& ioProperties, InterfaceRef<IMediaInfo>& outMediaInfo)
{
    if (!IsSyntheticFileName(inPath))
        return GetImportService()->CreateMediaInfo(inPath, kImportDefaults, outMediaInfo, ioXMP,
                                                   ioProperties);

    // "Synthetic:Bars:Wide" splits into the prefix, which is dropped, the importer "Bars" and the
    // settings "Wide".
    StringTokenizer parts(inPath, u':');
    parts.NextToken();
    const std::u16string_view importer = parts.NextToken();
    const std::u16string_view settings = parts.NextToken();
    return GetImporterRegistry()->CreateSyntheticMediaInfo(importer, settings, kImportDefaults, outMediaInfo,
                                                           ioXMP, ioProperties);
}

Result CreateMediaInfoFromFileSequence(const std::shared_ptr<SV::StillSequence>& inStills, BinaryData& ioXMP,
                                       Zorrin::MediaProperties& ioProperties,
                                       InterfaceRef<IMediaInfo>& outMediaInfo)
{
    tzacore::utility::InputContract(inStills, "inStills != NULL");
    return GetImportService()->CreateMediaInfoForStillSequence(*inStills, kImportDefaults, outMediaInfo,
                                                               ioXMP, ioProperties);
}

// The packet is for hosts whose media keep one; this host's media read it through their media info.
Result CreateMasterClipFromMediaInfo(const InterfaceRef<IMediaInfo>& inMediaInfo, const BinaryData& /*inXMP*/,
                                     InterfaceRef<CV::IMasterClip>& outMasterClip)
{
    Result lastResult = kResultOK;
    std::vector<InterfaceRef<IMedia>> allMedia;
    for (std::uint32_t index = 0; index < inMediaInfo->GetMediaCount(); ++index) {
        InterfaceRef<IMedia> media;
        lastResult = CV::Deprecated::MediaFactory::CreateFileMedia(inMediaInfo, index, media);
        // A media that cannot be created is left out, and the loop goes on to the next index.
        if (Succeeded(lastResult)) {
            // Has to come before the move, which takes the reference out of media.
            PrepareMediaAudio(media);
            allMedia.push_back(std::move(media));
        }
    }

    const auto isEmpty = [](const auto& inMedia) { return inMedia->GetDuration() == kTime_Zero; };
    // all_of is true for an empty list, so this also answers for a media info from which no media
    // could be created. One media with a duration is enough to go on.
    if (std::all_of(allMedia.begin(), allMedia.end(), isEmpty))
        return kResultMasterClipNotCreated;
    // lastResult belongs to the last index of the loop. If that one failed, its result is returned
    // and outMasterClip stays as it was.
    if (Succeeded(lastResult))
        outMasterClip = CV::MasterClipFactory::CreateMasterClip(allMedia, TimeDisplay::kFrames);
    return lastResult;
}

Result CreateMasterClipFromFilePath(std::u16string_view inPath, InterfaceRef<CV::IMasterClip>& outMasterClip)
{
    const ImportedFile file(inPath);
    // After a failed import the media info is not touched, and the caller gets the importer's own
    // result.
    return Failed(file.result) ? file.result
                               : CreateMasterClipFromMediaInfo(file.mediaInfo, file.xmp, outMasterClip);
}

Result ReadXMPDataFromFilePath(std::u16string_view inPath, BinaryData& outXMP)
{
    const ImportedFile file(inPath);
    const InterfaceRef<CV::Deprecated::IMediaMetadata> metadata(file.mediaInfo);
    // Missing metadata is not an error: the import's success is returned and outXMP is left as it
    // was. Success alone therefore does not prove that a packet was read.
    return Succeeded(file.result) && metadata ? metadata->ReadXMP(outXMP) : file.result;
}

} // namespace Ortiva
