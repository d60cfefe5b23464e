#pragma once

#include "read/PictureReader.h"
#include "render/PictureFilter.h"

#include <host/codec/Render.h>

#include <map>

namespace Codec {

/// A plan's video as finished, progressive pictures at any time.
class VideoClip
{
public:
    /// inForm is that of the pictures to make. The survey is of the plan's source, and has found video.
    VideoClip(const VideoPlan& inPlan, const Survey& inSurvey, const VideoFormat& inFormat,
              const PictureForm& inForm, const std::stop_token& inStop);

    /// Empty where there is only black. The time must not fall from one call to the next.
    Frame PictureAt(TickTime inTime);

private:
    struct Finished
    {
        Frame source;
        Frame picture;
    };

    void MakeProgressive(const FootageOverrides& inOverrides, const FrameFormat& inFootage,
                         const VideoFormat& inOutput);
    Frame FinishedPicture(std::int64_t inIndex);

    std::unique_ptr<PictureReader> mFootage;
    PictureFilter mFilter;
    Span mSpan;
    FrameRate mRate; ///< of the footage's frames as they play; zero for a still
    int mPicturesInFrame = 1;
    bool mBlends = false;
    std::map<std::int64_t, Finished> mRecent;
};

} // namespace Codec
