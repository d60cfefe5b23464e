/*
 * Opens a media file as a sequence with its XMP and drop-frame flag, and prints a summary of it.
 * Opening takes two steps that share one result: the path gives the media information and XMP, and
 * these give the sequence and clip. A failure in either raises the same Failure.
 */
#include "Source.h"

#include "Failure.h"

#include <ortiva/Descriptions.h>

#include <iostream>

using namespace Ortiva;
using tzacore::utility::UTF16to8;

Source OpenSource(const std::u16string& inPath)
{
    Source source;
    Zorrin::MediaProperties properties;
    InterfaceRef<CV::Deprecated::IMediaInfo> mediaInfo;
    InterfaceRef<CV::IMasterClip> clip;

    Result result = CreateMediaInfoFromPath(inPath, source.xmp, properties, mediaInfo);
    if (Succeeded(result)) {
        result = CreateSequenceFromMediaInfo(mediaInfo, source.xmp, source.sequence, clip,
                                             /*inOverrides=*/nullptr, FieldType::kUnspecified);
    }
    if (Failed(result))
        throw Failure(inPath, GetImporterErrorStringForResult(result));

    // Only the second step fills the clip, so this must follow the failure check.
    source.isDropFrame = IsDropFrame(clip);
    return source;
}

void PrintSummary(const Source& inSource)
{
    // Without video there is no frame rate to ask for, so times are shown in milliseconds.
    const TimeDisplay display =
        SequenceHasVideo(inSource.sequence)
            ? GetTimeDisplayForFrameRate(inSource.sequence->GetVideoFrameRate(), inSource.isDropFrame,
                                         TimeDisplay::kMilliseconds)
            : TimeDisplay::kMilliseconds;
    std::u16string video;
    std::u16string audio;
    GetSequenceSummary(inSource.sequence, display, video, audio, /*inCompact=*/false);
    std::cout << "Video: " << UTF16to8(video) << "\nAudio: " << UTF16to8(audio) << std::endl;
}
