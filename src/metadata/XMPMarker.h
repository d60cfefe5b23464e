#pragma once

#include "Packet.h"

#include <ortiva/CuePoint.h>

/// Reading and making the markers of a packet.
///
/// A marker's types are a list of words, separated by commas, in which a backslash escapes and double quotes
/// quote. Words are compared exactly.
namespace Ortiva {

using tzatemporalxmp::MarkerField;

inline constexpr std::string_view kCuePointMarkerType = "FLVCuePoint";
inline constexpr std::string_view kChapterMarkerType = "Chapter";
inline constexpr std::string_view kWebLinkMarkerType = "WebLink";

bool MarkerHasType(const XMPMarker& inMarker, std::string_view inType);

/// The other words, joined without their quotes and escapes.
std::string RemoveMarkerType(std::string_view inTypes, std::string_view inType);

XMPMarker CopyMarkerWithTiming(XMPMarker inMarker, TickTime inStart, TickTime inDuration);

std::u16string GetMarkerText(const XMPMarker& inMarker, MarkerField inField);

std::vector<tzatemporalxmp::XMPCuePointParam> MakeXMPCuePointParams(const CuePointParameters& inParameters);

/// The cue point that a marker of that type stands for, and back. All else about the marker stays.
CuePoint ReadCuePoint(const XMPMarker& inMarker);
XMPMarker WithCuePoint(XMPMarker inMarker, const CuePoint& inCuePoint);
XMPMarker WithoutCuePoint(XMPMarker inMarker);

} // namespace Ortiva
