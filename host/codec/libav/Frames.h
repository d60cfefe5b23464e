#pragma once

#include "libav/Libav.h"

#include <host/codec/Bitmap.h>

/// Making, mixing and copying frames.
namespace Codec {

/// The pixel format has eight bits for each component, and limited range where it is YUV.
MutableFrame BlackPicture(int inWidth, int inHeight, AVPixelFormat inFormat);

/// The bitmap must be valid.
MutableFrame PictureOf(const Bitmap& inBitmap);

/// Mixes two pictures of one size and one such format: a share of 0 gives the first, and 1 the second.
MutableFrame Blend(const AVFrame& inFirst, const AVFrame& inSecond, double inShareOfSecond);

/// The even rows of one picture with the odd rows of another of its size and format.
MutableFrame Weave(const AVFrame& inUpperField, const AVFrame& inLowerField);

/// inCount silent samples, with the format, channels and rate of inModel.
MutableFrame Silence(const AVFrame& inModel, int inCount);

/// Copies as many samples as both blocks have from their offsets on. They are of one format.
void CopySamples(const AVFrame& inFrom, int inFromOffset, AVFrame& ioTo, int inToOffset);

/// The samples after the first inSkipped, of which there must be some.
MutableFrame SamplesAfter(const AVFrame& inSamples, int inSkipped);

} // namespace Codec
