#include "Encoder.h"

#include "EncoderPreview.h"

#include <ortiva/Results.h>

namespace Ortiva {

Result Encoder::GetSourcePreview(InterfaceRef<IEncoderPreview>& outPreview) const
{
    outPreview = mSourcePreview;
    return kResultOK;
}

Result Encoder::GetOutputPreview(InterfaceRef<IEncoderPreview>& outPreview) const
{
    outPreview = mOutputPreview;
    return kResultOK;
}

void Encoder::SetCropEnabled(bool inEnabled)
{
    if (inEnabled == GetCropEnabled())
        return;
    StandardFilters::SetCropEnabled(inEnabled);
    UpdateOutputPreviewForCrop();
}

void Encoder::SetCropType(CropType inType)
{
    if (inType == GetCropType())
        return;
    StandardFilters::SetCropType(inType);
    UpdateOutputPreviewForCrop();
}

void Encoder::SetCropRect(const ParamRect& inAmounts)
{
    const ParamRect amounts = UsableCropAmounts(inAmounts);
    if (amounts == GetCropRect() || !GetCropEnabled())
        return;
    // The preview stays even without a pixel, since the user may be in the middle of dragging an edge.
    const OutputFormat format = CroppedOutputFormat(amounts);
    if (mWantsOutputPreview)
        ShowOutput(format);
    StandardFilters::SetCropRect(amounts);
}

void Encoder::RebuildPreviews()
{
    mSourcePreview = nullptr;
    mOutputPreview = nullptr;
    if (!mSource)
        return;
    mSourcePreview = ZUL::MakeComponent<EncoderPreview>();
    mSourcePreview->SetSequence(mSource, mExporter);
    UpdateOutputPreview();
}

void Encoder::UpdateOutputPreview()
{
    ShowOutputOrNothing(CurrentOutputFormat());
}

/// Unlike a change of the parameters, this does not bring back a preview that is gone.
void Encoder::UpdateOutputPreviewForCrop()
{
    const OutputFormat format = CroppedOutputFormat(GetCropRect());
    if (mOutputPreview)
        ShowOutputOrNothing(format);
}

void Encoder::ShowOutputOrNothing(const OutputFormat& inFormat)
{
    if (mWantsOutputPreview && HasPixels(inFormat.video.frameRect))
        ShowOutput(inFormat);
    else
        mOutputPreview = nullptr;
}

void Encoder::ShowOutput(const OutputFormat& inFormat)
{
    const auto output = BuildFilteredSequence(mSource, mSourceMedia, inFormat);
    if (!mOutputPreview)
        mOutputPreview = ZUL::MakeComponent<EncoderPreview>();
    mOutputPreview->SetSequence(output, mExporter);
}

OutputFormat Encoder::CurrentOutputFormat() const
{
    return QueryOutputFormat(*mExporter, mStreams, mMultiGroupIndex, *mSource);
}

/// With the frame that the application is about to give the exporter, where the crop changes the size.
OutputFormat Encoder::CroppedOutputFormat(const ParamRect& inAmounts) const
{
    OutputFormat format = CurrentOutputFormat();
    if (ChangesSizeWithCrop())
        format.video.frameRect = CroppedFrame(mSource->GetVideoFrameRect(), inAmounts);
    return format;
}

} // namespace Ortiva
