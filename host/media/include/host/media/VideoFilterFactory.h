#pragma once

#include <host/project/VideoFilter.h>

#include <string_view>

/// The video filters, each with its parameters in their fixed order.
namespace RQ {

/// Places the picture in the frame, after the other effects have acted on it.
///
///     0  point  position of the picture's centre, as shares of the frame's width and height  (0.5, 0.5)
///     1  float  scale in percent; of the height alone unless it is uniform                   100
///     2  float  scale of the width in percent                                                100
///     3  bool   uniform scale                                                                true
inline constexpr std::string_view kMatchnameMotion = "MV.VNTL Motion";

/// Turns the edges of the clip's own frame black.
///
///     0-3  float  left, top, right and bottom in percent                                     0
///     4    bool   zoom into what is left, which this host cannot render                      false
inline constexpr std::string_view kMatchnameCrop = "MV.VNTL MVCrop";

///     0  double  blurriness: the radius, two standard deviations, in pixels of the sequence  0
///     1  int32   0 horizontal and vertical, 1 horizontal, 2 vertical                         0
inline constexpr std::string_view kMatchnameGaussianBlur = "MV.VNTL Gaussian Blur 2";

inline constexpr ZUL::Guid kVideoFilterFactoryClassID{"34E537A8-0694-411f-B6DC-1377263DC87B"};

class IVideoFilterFactory : public ZUL::ZULUnknown
{
public:
    static constexpr ZUL::Guid kIID{"3AB2CED1-300F-4C9E-85C6-3EC54D2A7E5C"};

    /// Empty for an unknown match name.
    virtual ZUL::InterfaceRef<CV::IVideoFilter> CreateVideoFilter(std::string_view inMatchName) const = 0;
};

} // namespace RQ
