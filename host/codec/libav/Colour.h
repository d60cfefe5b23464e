#pragma once

#include "libav/FilterGraph.h"

#include <host/codec/Bitmap.h>

namespace Codec {

/// What a picture's numbers mean.
struct Colour
{
    AVColorSpace matrix = AVCOL_SPC_RGB;
    AVColorRange range = AVCOL_RANGE_JPEG;
    AVColorPrimaries primaries = AVCOL_PRI_UNSPECIFIED;
    AVColorTransferCharacteristic transfer = AVCOL_TRC_UNSPECIFIED;

    bool IsRGB() const { return matrix == AVCOL_SPC_RGB; }
};

/// What the picture says, and where it does not, what a player would assume from its size.
Colour ColourOf(const AVFrame& inPicture);

/// For limited-range YUV of this format. YUV keeps its matrix, so that no colour needs to be converted.
Colour VideoColourFor(const Colour& inSource, const FrameFormat& inFormat);

void Tag(AVFrame& ioPicture, const Colour& inColour);

/// The form of a picture between two filters.
struct PictureForm
{
    int width = 0;
    int height = 0;
    AVPixelFormat format = AV_PIX_FMT_NONE;
    Colour colour;
};

PictureForm FormOf(const AVFrame& inPicture);

/// Adds the filters that scale and convert one form into another; none where they would change nothing.
void AddConversion(FilterChain& ioChain, const PictureForm& inFrom, const PictureForm& inTo,
                   ScaleMethod inMethod);

} // namespace Codec
