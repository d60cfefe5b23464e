/*
 * Builds the media that the tests in this folder share. A MediaDescription is wrapped by InfoOf,
 * and ClipOf and SequenceOf pass that on to the creation functions, so a test can alter DVMovie
 * and get a clip or sequence from it.
 */
#pragma once

#include "support/DescribedMedia.h"

#include <ortiva/MediaHelpers.h>

namespace Ortiva {

using CV::Deprecated::MediaDescription;

inline InterfaceRef<CV::Deprecated::IMediaInfo> InfoOf(std::vector<MediaDescription> inMedia)
{
    return ZUL::MakeComponent<Testing::DescribedMediaInfo>(std::move(inMedia));
}

/// 300 frames of DV NTSC with stereo sound.
inline MediaDescription DVMovie()
{
    using namespace tzamediatypes;
    // Video and audio share this length, 300 * 1001 / 30000 = 10.01 s.
    const TickTime duration = TickTime::FrameToTime(300, kFrameRate_VideoNTSC);
    const CV::VideoFormat video{
        kFrameRate_VideoNTSC, {0, 0, 720, 480}, kPixelAspectRatio_DVNTSC, FieldType::kLowerFirst};
    return {.name = u"tape",
            .filePath = u"/tape.dv",
            .video = {{video, duration}},
            .audio = {{{kFrameRate_Audio48000, AudioChannelType::kStereo}, duration}}};
}

// The result code is dropped, so a test that cares about failure must look at the returned
// reference or call the function itself.
inline InterfaceRef<CV::IMasterClip> ClipOf(std::vector<MediaDescription> inMedia)
{
    InterfaceRef<CV::IMasterClip> clip;
    CreateMasterClipFromMediaInfo(InfoOf(std::move(inMedia)), {}, clip);
    return clip;
}

inline InterfaceRef<CV::ISequence> SequenceOf(const MediaDescription& inMedia)
{
    InterfaceRef<CV::ISequence> sequence;
    CreateSequenceFromMediaInfo(InfoOf({inMedia}), {}, sequence);
    return sequence;
}

} // namespace Ortiva
