#pragma once

#include <cstddef>

/// The words of the cue point file, which docs/file-formats.md describes.
namespace Ortiva::CuePointFile {

enum class Element
{
    kRoot,
    kCuePoint,
    kTime,
    kType,
    kParameters,
    kParameter,
    kName,
    kValue,
};

/// In the order of Element.
inline constexpr const char16_t* kElementNames[] = {
    u"FLVCoreCuePoints", u"CuePoint", u"Time", u"Type", u"Parameters", u"Parameter", u"Name", u"Value",
};

constexpr const char16_t* NameOf(Element inElement)
{
    return kElementNames[static_cast<std::size_t>(inElement)];
}

inline constexpr char16_t kNavigationType[] = u"navigation";
inline constexpr char16_t kEventType[] = u"event";

/// Read as an event, and never written.
inline constexpr char16_t kActionScriptType[] = u"actionscript";

} // namespace Ortiva::CuePointFile
