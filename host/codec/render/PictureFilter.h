#pragma once

#include "libav/Colour.h"
#include "read/Orientation.h"
#include "render/Placement.h"

namespace Codec {

/// All that happens to a single picture on its way from the source to the output.
struct PictureRecipe
{
    Orientation orientation;
    FrameFormat upright; ///< a picture of another size is stretched to this
    bool ignoreAlpha = false;
    bool invertAlpha = false;
    std::vector<Stage> stages; ///< the last has the output's size
    PictureForm output;        ///< yuv420p or rgb24
    ScaleMethod scaleMethod = ScaleMethod::kBicubic;
};

/// Runs a recipe as one filter graph, which holds only the filters that change something.
class PictureFilter
{
public:
    explicit PictureFilter(PictureRecipe inRecipe);

    /// False when the stages leave nothing of the picture; Filter must then not be called.
    bool ShowsAnything() const { return mPlacements.size() == mRecipe.stages.size(); }

    Frame Filter(const AVFrame& inPicture);

private:
    const PictureRecipe mRecipe;
    std::vector<Placement> mPlacements;
    std::optional<FilterGraph> mGraph;
};

} // namespace Codec
