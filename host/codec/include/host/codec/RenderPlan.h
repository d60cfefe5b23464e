#pragma once

#include <host/codec/Source.h>

#include <optional>

namespace Codec {

/// Where a source plays. Outside of it there is black and silence.
struct Span
{
    tzamediatypes::TickTime start;
    tzamediatypes::TickTime end = tzamediatypes::kTime_Max;

    /// The time of the source, at its overridden rate, that plays at start.
    tzamediatypes::TickTime sourceStart;
};

/// How to read a source's pictures where that is not what the source says.
struct FootageOverrides
{
    /// Shows the same frames, counted after pulldown removal, at another speed.
    std::optional<tzamediatypes::FrameRate> frameRate;
    std::optional<tzamediatypes::PixelAspectRatio> pixelAspect;
    std::optional<tzamediatypes::FieldType> fieldType;
    bool ignoreAlpha = false;
    bool invertAlpha = false;

    /// Makes four progressive frames of every five.
    bool removePulldown = false;
};

/// The shares of a picture's width and height, from 0 to 1, that turn black at each edge.
struct Crop
{
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

struct Motion
{
    /// Where the picture's centre goes, as shares of the frame's width and height.
    ZUL::ParamPoint<double> position{0.5, 0.5};
    ZUL::ParamPoint<double> scale{1, 1};
};

/// The standard deviations of a Gaussian blur, in pixels of the frame.
struct Blur
{
    double horizontal = 0;
    double vertical = 0;
};

/// Puts a picture on a black frame. Left alone, the picture is centred, line for line, and as wide as keeps
/// its shape under the frame's pixel aspect; what does not fit is cut off. The members act in their order,
/// and one that has its default costs nothing.
struct Stage
{
    /// Its field type plays no role: only the last frame of all is ever interlaced.
    FrameFormat frame;

    Crop crop;

    /// Makes the whole picture, cropped edges included, as large as fits the frame.
    bool scaleToFrame = false;

    Motion motion;
    Blur blur;
};

struct VideoPlan
{
    Source source;
    Span span;
    FootageOverrides overrides;

    /// Mixes the two neighbours for a time between two frames, rather than showing the earlier.
    bool frameBlending = false;

    /// From the innermost sequence outwards; each takes the frame of the one before as its picture.
    /// The last frame is scaled to fit the output.
    std::vector<Stage> stages;
};

struct AudioPlan
{
    Source source;
    Span span;

    /// Plays the same samples at another speed.
    std::optional<tzamediatypes::FrameRate> sampleRate;
};

/// All that is needed to render a sequence. Without video it is black, and without audio silent.
struct RenderPlan
{
    std::optional<VideoPlan> video;
    std::optional<AudioPlan> audio;
};

} // namespace Codec
