/*
 * Translates between XMP markers and cue points, and edits the comma-separated list of types that
 * marks a marker as one or the other. Type tests and removals go through SplitTypes, so they agree
 * on what counts as a word. The functions that change a marker take it by value and answer the
 * changed copy, so a caller has to store the result.
 */
#include "XMPMarker.h"

#include "Text.h"

#include <boost/algorithm/string/join.hpp>
#include <boost/tokenizer.hpp>

#include <algorithm>

namespace Ortiva {
namespace {

constexpr std::string_view kNavigationCuePoint = "Navigation";
constexpr std::string_view kEventCuePoint = "Event";
constexpr std::u16string_view kNameOfUnnamedCuePoint = u"Cue_Point";

// Words are not trimmed: "A, B" gives "A" and " B", and the second does not equal "B". An empty
// list gives no words at all.
std::vector<std::string> Tokenize(std::string_view inList, const std::string& inEscapes)
{
    using Separator = boost::escaped_list_separator<char>;
    const boost::tokenizer<Separator, std::string_view::const_iterator> words(
        inList, Separator(inEscapes, ",", "\""));
    return {words.begin(), words.end()};
}

std::vector<std::string> SplitTypes(std::string_view inTypes)
{
    try {
        // Boost throws on an escape it does not know, as in "A\xB". The second pass has no escape
        // character, so there the backslash is an ordinary part of the word.
        return Tokenize(inTypes, "\\");
    } catch (const boost::escaped_list_error&) {
        // A stray backslash in one marker is no reason to fail an encode.
        return Tokenize(inTypes, "");
    }
}

} // namespace

bool MarkerHasType(const XMPMarker& inMarker, std::string_view inType)
{
    return std::ranges::count(SplitTypes(inMarker.GetMarkerField(MarkerField::kTypes)), inType) != 0;
}

std::string RemoveMarkerType(std::string_view inTypes, std::string_view inType)
{
    std::vector<std::string> types = SplitTypes(inTypes);
    // Repeats of the type go as well, and removing the only type leaves an empty string.
    std::erase(types, inType);
    return boost::join(types, ",");
}

XMPMarker CopyMarkerWithTiming(XMPMarker inMarker, TickTime inStart, TickTime inDuration)
{
    inMarker.SetTiming(inStart, inDuration);
    return inMarker;
}

std::u16string GetMarkerText(const XMPMarker& inMarker, MarkerField inField)
{
    return UTF8to16(inMarker.GetMarkerField(inField));
}

std::vector<tzatemporalxmp::XMPCuePointParam> MakeXMPCuePointParams(const CuePointParameters& inParameters)
{
    std::vector<tzatemporalxmp::XMPCuePointParam> params;
    for (const auto& [name, value] : inParameters)
        params.push_back({UTF16to8(name), UTF16to8(value)});
    return params;
}

CuePoint ReadCuePoint(const XMPMarker& inMarker)
{
    CuePoint cuePoint{.name = GetMarkerText(inMarker, MarkerField::kName), .time = inMarker.GetStart()};
    // A cue point read from a nameless marker carries this name from here on, so writing it back
    // gives the marker the name.
    if (cuePoint.name.empty())
        cuePoint.name = kNameOfUnnamedCuePoint;
    if (inMarker.GetMarkerField(MarkerField::kCuePointType) == kNavigationCuePoint)
        cuePoint.type = CuePointType::kNavigation;
    for (const auto& [key, value] : inMarker.GetCuePointParams())
        cuePoint.parameters.emplace_back(UTF8to16(key), UTF8to16(value));
    return cuePoint;
}

// The start of the marker is not set from the cue point's time, so the caller must pass a marker
// that already sits there, as TakeOrMakeMarkerAt provides.
XMPMarker WithCuePoint(XMPMarker inMarker, const CuePoint& inCuePoint)
{
    inMarker.SetMarkerField(MarkerField::kName, UTF16to8(inCuePoint.name));
    // The type is added once only: "Chapter" becomes "Chapter,FLVCuePoint", an empty list becomes
    // "FLVCuePoint", and a list that has it stays as it is.
    if (!MarkerHasType(inMarker, kCuePointMarkerType)) {
        std::string types(inMarker.GetMarkerField(MarkerField::kTypes));
        inMarker.SetMarkerField(MarkerField::kTypes,
                                types.append(types.empty() ? "" : ",").append(kCuePointMarkerType));
    }
    inMarker.SetMarkerField(MarkerField::kCuePointType, inCuePoint.type == CuePointType::kNavigation
                                                            ? kNavigationCuePoint
                                                            : kEventCuePoint);
    inMarker.SetCuePointParams(MakeXMPCuePointParams(inCuePoint.parameters));
    return inMarker;
}

XMPMarker WithoutCuePoint(XMPMarker inMarker)
{
    inMarker.SetMarkerField(
        MarkerField::kTypes,
        RemoveMarkerType(inMarker.GetMarkerField(MarkerField::kTypes), kCuePointMarkerType));
    inMarker.SetMarkerField(MarkerField::kCuePointType, "");
    inMarker.SetCuePointParams({});
    return inMarker;
}

} // namespace Ortiva
