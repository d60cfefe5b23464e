#pragma once

#include <host/project/Markers.h>

/// RQFoundation: what a marker means to exporters. A marker may play several of these roles at once.
namespace RQ {

using MarkerRef = ZUL::InterfaceRef<CV::IMarker>;
using ActionRef = ZUL::InterfaceRef<CV::IAction>;

/// The name under which the marker is exported: its own, until it is given a text name.
std::u16string GetMarkerTextName(const MarkerRef& inMarker);
ActionRef CreateSetMarkerTextNameAction(const MarkerRef& inMarker, std::u16string inName);

/// While it is switched off the marker has no cue data; switching it on brings back what it had.
ActionRef CreateEnableFlashCueMarkerAction(const MarkerRef& inMarker, bool inEnable);

bool IsChapterMarker(const MarkerRef& inMarker);
ActionRef CreateSetIsChapterMarkerAction(const MarkerRef& inMarker, bool inIsChapter);

struct WebLink
{
    std::u16string location;
    std::u16string target; ///< the frame in which the location opens

    friend bool operator==(const WebLink&, const WebLink&) = default;
};

/// Nothing unless the link is switched on.
std::optional<WebLink> GetWebLinkMarkerData(const MarkerRef& inMarker);
ActionRef CreateEnableWebLinkMarkerAction(const MarkerRef& inMarker, bool inEnable);
ActionRef CreateSetWebLinkMarkerDataAction(const MarkerRef& inMarker, WebLink inLink);

} // namespace RQ
