/*
 * Makes the output frames of a plan, black where its clip has nothing to show. The constructor
 * surveys the source and completes mForm before it builds the clip, whose filter works to that
 * form. FrameAt fetches one picture, or weaves two for interlaced output, and labels a copy of the
 * result.
 */
#include "render/VideoRenderer.h"

#include "libav/Frames.h"

namespace Codec {

using tzamediatypes::FieldType;

VideoRenderer::VideoRenderer(const std::optional<VideoPlan>& inPlan, const VideoFormat& inFormat,
                             AVPixelFormat inPixelFormat, const std::stop_token& inStop)
    : mFormat(inFormat), mForm{inFormat.frame.width, inFormat.frame.height, inPixelFormat}
{
    // Without a plan the survey stays empty, no clip is made and the frames are black.
    const Survey survey = inPlan ? SurveySource(inPlan->source, inStop) : Survey();
    if (inPlan && !survey.info.video)
        throw SourceFailure{RQ::kImporterNoImportableStreams};
    if (inPixelFormat != AV_PIX_FMT_RGB24)
        mForm.colour = VideoColourFor(survey.colour, inFormat.frame);
    if (inPlan)
        mClip.emplace(*inPlan, survey, inFormat, mForm, inStop);
}

MutableFrame VideoRenderer::FrameAt(TickTime inTime)
{
    const FieldType fields = mFormat.frame.fieldType;
    // The picture may also be held by mBlack or by the clip for later frames, so the labels go on
    // a copy of its own.
    MutableFrame frame = ShallowCopy(IsInterlaced(fields) ? *BothFieldsAt(inTime) : *PictureAt(inTime));
    Tag(*frame, mForm.colour);
    frame->interlaced_frame = IsInterlaced(fields);
    frame->top_field_first = fields == FieldType::kUpperFirst;
    frame->pict_type = AV_PICTURE_TYPE_NONE; // or an encoder would copy the source's choice
    return frame;
}

Frame VideoRenderer::PictureAt(TickTime inTime)
{
    if (Frame picture = mClip ? mClip->PictureAt(inTime) : nullptr)
        return picture;
    if (!mBlack)
        mBlack = BlackPicture(mForm.width, mForm.height, mForm.format);
    return mBlack;
}

// The two fields of a frame are half a frame apart: at 25 frames a second the second is taken 20
// ms after the first. The earlier moment goes to whichever field the format shows first.
Frame VideoRenderer::BothFieldsAt(TickTime inTime)
{
    const TickTime halfFrame = TickTime::TicksToTime(mFormat.frameRate.GetTicksPerFrame() / 2);
    Frame first = PictureAt(inTime);
    const Frame second = PictureAt(inTime + halfFrame);
    // A still, a held picture or black gives the same frame twice, and needs no weaving.
    if (first == second)
        return first;
    return mFormat.frame.fieldType == FieldType::kUpperFirst ? Weave(*first, *second)
                                                             : Weave(*second, *first);
}

} // namespace Codec
