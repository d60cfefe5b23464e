#include "StandardFilters.h"

#include "Trace.h"

namespace Ortiva {
namespace {

constexpr ParamRect kVGAFrame{.right = 640, .bottom = 480};

/// Such a picture is a little wider than the frame: it loses its outer columns rather than gain black bars.
bool IsDVToVGA(const CV::VideoFormat& inSource, const CV::VideoFormat& inOutput)
{
    return inSource.frameRect == kDVFrame &&
           inSource.pixelAspectRatio == tzamediatypes::kPixelAspectRatio_DVNTSC &&
           inOutput.frameRect == kVGAFrame &&
           inOutput.pixelAspectRatio == tzamediatypes::kPixelAspectRatio_Square;
}

/// The exporter converts the sample rate, so the sequence keeps the source's.
OutputFormat AtSourceSampleRate(OutputFormat inFormat, const CV::ISequence& inSource)
{
    inFormat.audio.sampleRate = inSource.GetAudioFrameRate();
    if (inFormat.audio.sampleRate.IsZero())
        inFormat.audio = {tzamediatypes::kFrameRate_Audio48000, AudioChannelType::kStereo};
    return inFormat;
}

} // namespace

void StandardFilters::SetCropEnabled(bool inEnabled)
{
    mFiltered.EnableMotionAndCrop({.motion = inEnabled, .crop = inEnabled});
    mCropEnabled = inEnabled;
    UpdateFilterParams();
}

void StandardFilters::SetCropRect(const ParamRect& inAmounts)
{
    mCropAmounts = UsableCropAmounts(inAmounts);
    UpdateFilterParams();
}

void StandardFilters::SetBlur(const BlurSettings& inBlur)
{
    mFiltered.EnableBlur(inBlur.enabled);
    mBlur.enabled = inBlur.enabled;
    if (inBlur.enabled) {
        mBlur = inBlur;
        UpdateFilterParams();
    }
}

InterfaceRef<CV::ISequence>
StandardFilters::BuildFilteredSequence(const InterfaceRef<CV::ISequence>& inSource,
                                       const SourceMedia& inMedia, const OutputFormat& inFormat)
{
    if (!inSource)
        Trace("Source sequence does not exist.");
    mSourceFormat = FormatOf(*inSource).video;
    OutputFormat format = AtSourceSampleRate(inFormat, *inSource);
    // Such a frame holds the source's pixels one for one, so they keep their shape. The exporter cannot tell
    // it from a frame that a picture is scaled to fit, and may give it another.
    if (ChangesSizeWithCrop())
        format.video.pixelAspectRatio = mSourceFormat.pixelAspectRatio;
    mOutputFormat = format.video;

    mFiltered = FilteredSequence(inSource, inMedia, format,
                                 {.frameBlending = mFrameBlending, .scaleToFrameSize = ScalesToFrameSize()});
    mFiltered.EnableBlur(mBlur.enabled);
    mFiltered.EnableMotionAndCrop({.motion = mCropEnabled, .crop = mCropEnabled});
    UpdateFilterParams();
    return mFiltered.GetSequence();
}

bool StandardFilters::ChangesSizeWithCrop() const
{
    return mCropEnabled && mCropType == CropType::kChangeOutputSize;
}

/// Where Motion places the picture, it starts from the picture's own size.
bool StandardFilters::ScalesToFrameSize() const
{
    return mCropEnabled ? mCropType == CropType::kBlackBorders : !IsDVToVGA(mSourceFormat, mOutputFormat);
}

void StandardFilters::UpdateFilterParams()
{
    const auto geometry = FilterGeometry::Create(mSourceFormat, mOutputFormat, mCropAmounts);
    if (mCropEnabled && geometry)
        WriteCrop(*geometry);
    mFiltered.SetBlurParams(mBlur);
}

void StandardFilters::WriteCrop(const FilterGeometry& inGeometry)
{
    switch (mCropType) {
    case CropType::kScaleToFit:
        mFiltered.SetCropParams(inGeometry.GetCropValues());
        mFiltered.SetMotionParams(inGeometry.ScaleToFit());
        break;
    case CropType::kBlackBorders:
        mFiltered.EnableMotionAndCrop({.motion = false, .crop = true});
        mFiltered.SetCropParams(inGeometry.GetCropValues());
        break;
    case CropType::kChangeOutputSize:
        mFiltered.EnableMotionAndCrop({.motion = true, .crop = false});
        mFiltered.SetMotionParams(inGeometry.CentreAtOwnSize());
        break;
    }
}

} // namespace Ortiva
