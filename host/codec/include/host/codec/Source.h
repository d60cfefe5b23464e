#pragma once

#include <host/codec/Bitmap.h>
#include <host/foundation/TickTime.h>

#include <memory>
#include <string>
#include <variant>
#include <vector>

/// Decoding, filtering and encoding. Plain records go in and results come out: nothing here keeps a file
/// open between calls, raises, or writes to the terminal, and every function is safe on any thread.
namespace Codec {

/// A movie, sound or still file. The path names a local file, whatever it looks like, and nothing that the
/// file refers to is ever opened.
struct FileSource
{
    std::u16string path;
};

/// Still files as the frames of a movie. The first gives the size; the others are stretched to it.
struct StillSequenceSource
{
    std::vector<std::u16string> paths;
    tzamediatypes::FrameRate frameRate;
};

/// Colour bars, with a stereo tone of 1 kHz.
struct BarsSource
{
    tzamediatypes::TickTime duration;
    FrameFormat format;
    tzamediatypes::FrameRate frameRate;
    tzamediatypes::FrameRate sampleRate;
};

/// A still in memory. Nobody changes its pixels while it is a source.
struct BitmapSource
{
    std::shared_ptr<const Bitmap> bitmap;
};

using Source = std::variant<FileSource, StillSequenceSource, BarsSource, BitmapSource>;

} // namespace Codec
