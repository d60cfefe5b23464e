/*
 * Places the markers of an XMP packet on a sequence. The packet is parsed into a tree, a collector
 * gathers its markers over all time, and each one in turn is checked against its kind and the
 * sequence's present markers, then created. Chapter and web-link settings are executed on the new
 * marker at once, while adding it, naming it and giving it cue data are gathered in a list and
 * executed as one step.
 */
#include "SequenceMarkers.h"

#include "XMPMarker.h"

#include <ortiva/XMPMarkers.h>

#include <host/project/MarkerActions.h>
#include <host/xmp/Collector.h>

namespace Ortiva {
namespace {

using MarkerRef = InterfaceRef<CV::IMarker>;

bool BelongsOnASequence(const XMPMarker& inMarker)
{
    using tzatemporalxmp::MarkerKind;
    return inMarker.GetKind() == MarkerKind::kInstant || inMarker.GetKind() == MarkerKind::kSpan;
}

// Only builds the action: nothing changes until the caller executes it. A cue point of any type
// but kNavigation passes false as the first argument.
InterfaceRef<CV::IAction> CreateSetCueDataAction(const MarkerRef& inMarker, CuePoint inCuePoint)
{
    const auto data = CV::MarkerFactory::CreateFlashCueMarkerData(
        inCuePoint.type == CuePointType::kNavigation, std::move(inCuePoint.parameters));
    return ZUL::Require<CV::IFlashCueMarker>(inMarker)->CreateSetCueDataAction(data);
}

void SetChapterAndWebLink(const MarkerRef& inMarker, const XMPMarker& inSource)
{
    const auto executor = ZUL::Require<CV::IActionExecutor>(inMarker);
    executor->ExecuteAction(
        RQ::CreateSetIsChapterMarkerAction(inMarker, MarkerHasType(inSource, kChapterMarkerType)));
    if (MarkerHasType(inSource, kWebLinkMarkerType)) {
        const RQ::WebLink link{.location = GetMarkerText(inSource, MarkerField::kLocation),
                               .target = GetMarkerText(inSource, MarkerField::kTarget)};
        executor->ExecuteAction(RQ::CreateEnableWebLinkMarkerAction(inMarker, /*inEnable=*/true));
        executor->ExecuteAction(RQ::CreateSetWebLinkMarkerDataAction(inMarker, link));
    }
}

void PlaceMarker(const XMPMarker& inSource, const InterfaceRef<CV::ISequence>& inSequence)
{
    const InterfaceRef<CV::IMarkers> markers = ZUL::Require<CV::IMarkerOwner>(inSequence)->GetMarkers();
    // A time that has a marker keeps it, so of two source markers with the same start only the
    // first is placed.
    if (markers->FindMarkerAtTime(inSource.GetStart()) || !BelongsOnASequence(inSource))
        return;

    const std::u16string name = GetMarkerText(inSource, MarkerField::kName);
    const std::u16string comment = GetMarkerText(inSource, MarkerField::kComment);
    // The duration is zero for a kSpan marker too, which keeps only its start. An empty comment is
    // replaced by the name.
    const MarkerRef marker = CV::MarkerFactory::CreateMarker(
        name, inSource.GetStart(), /*inDuration=*/kTime_Zero, comment.empty() ? name : comment);
    CV::ActionList actions{markers->CreateAddMarkerAction(marker),
                           RQ::CreateSetMarkerTextNameAction(marker, name)};
    if (MarkerHasType(inSource, kCuePointMarkerType))
        actions.push_back(CreateSetCueDataAction(marker, ReadCuePoint(inSource)));
    SetChapterAndWebLink(marker, inSource);
    CV::ExecuteAsOneStep(inSequence, actions);
}

} // namespace

void PlaceMarkersFromXMP(const std::shared_ptr<const TXMPMeta>& inMeta,
                         const InterfaceRef<CV::ISequence>& inSequence, bool inDropPantry)
{
    using Collector = tzatemporalxmp::XMPTemporalMetadataCollector;
    // The pantry setting matters here alone: kFollow lets the collector go into the ingredients'
    // entries, kIgnore keeps it out.
    Collector::Markers markers =
        Collector(inMeta, tzatemporalxmp::kAllTime,
                  inDropPantry ? Collector::Pantry::kIgnore : Collector::Pantry::kFollow)
            .TakeMarkers();
    // Each gives back its room once it is placed, for the sequence's markers that take its place.
    for (; !markers.empty(); markers.pop_front())
        PlaceMarker(markers.front(), inSequence);
}

// The window is accepted but narrows nothing, since the markers are collected over all time.
void SetMarkersFromXMP(const BinaryData& inPacket, TickTime /*inWindowStart*/, TickTime /*inWindowEnd*/,
                       const InterfaceRef<CV::ISequence>& inSequence, bool inDropPantry)
{
    PlaceMarkersFromXMP(std::make_shared<TXMPMeta>(ParsePacket(inPacket)), inSequence, inDropPantry);
}

} // namespace Ortiva
