#pragma once

#include "FilteredSequence.h"

#include <ortiva/StandardFilters.h>

namespace Ortiva {

/// The picture settings of a job, and the building of the sequence that applies them to its source.
/// A setter also rewrites the effects of the sequence that was built last. The base of a component object.
class StandardFilters : public IStandardFilters
{
public:
    static constexpr Guid kIID{"5E1B7C94-2A6D-4F83-9C50-D7A4E8316B2F"};
    using Extends = IStandardFilters;

    void SetCropEnabled(bool inEnabled) override;
    bool GetCropEnabled() const override { return mCropEnabled; }

    /// Only stores the type; the next change of another setting applies it.
    void SetCropType(CropType inType) override { mCropType = inType; }
    CropType GetCropType() const override { return mCropType; }

    /// Stores UsableCropAmounts.
    void SetCropRect(const ParamRect& inAmounts) override;
    ParamRect GetCropRect() const override { return mCropAmounts; }

    /// Switching the blur off keeps the amounts that it had.
    void SetBlur(const BlurSettings& inBlur);
    bool GetBlurEnabled() const { return mBlur.enabled; }

    /// For the sequences that are built from now on.
    void SetFrameBlending(bool inBlend) { mFrameBlending = inBlend; }
    bool GetFrameBlending() const { return mFrameBlending; }

    /// A new sequence of inFormat, but at the source's sample rate, and at its pixel aspect where the crop
    /// sets the frame size, that shows the source through the filters. Where inMedia has a media info, that
    /// plays in place of the source's own clips.
    InterfaceRef<CV::ISequence> BuildFilteredSequence(const InterfaceRef<CV::ISequence>& inSource,
                                                      const SourceMedia& inMedia,
                                                      const OutputFormat& inFormat);

protected:
    bool ChangesSizeWithCrop() const;

private:
    bool ScalesToFrameSize() const;
    void UpdateFilterParams();
    void WriteCrop(const FilterGeometry& inGeometry);

    bool mFrameBlending = false;
    bool mCropEnabled = false;
    CropType mCropType = CropType::kScaleToFit;
    ParamRect mCropAmounts;
    BlurSettings mBlur;

    CV::VideoFormat mSourceFormat;
    CV::VideoFormat mOutputFormat;
    FilteredSequence mFiltered;
};

} // namespace Ortiva
