#include <host/project/MarkerActions.h>

#include "markers/Marker.h"

namespace RQ {
namespace {

using CV::MarkerFields;

CV::Editable<MarkerFields>& FieldsOf(const MarkerRef& inMarker)
{
    return ZUL::Require<CV::Marker>(inMarker)->Fields();
}

} // namespace

std::u16string GetMarkerTextName(const MarkerRef& inMarker)
{
    const MarkerFields& fields = *FieldsOf(inMarker);
    return fields.textName.value_or(fields.name);
}

ActionRef CreateSetMarkerTextNameAction(const MarkerRef& inMarker, std::u16string inName)
{
    return FieldsOf(inMarker).CreateSetAction(&MarkerFields::textName, std::move(inName));
}

ActionRef CreateEnableFlashCueMarkerAction(const MarkerRef& inMarker, bool inEnable)
{
    return ZUL::Require<CV::Marker>(inMarker)->Cue().CreateSetAction(&CV::MarkerCue::isEnabled, inEnable);
}

bool IsChapterMarker(const MarkerRef& inMarker)
{
    return FieldsOf(inMarker)->isChapter;
}

ActionRef CreateSetIsChapterMarkerAction(const MarkerRef& inMarker, bool inIsChapter)
{
    return FieldsOf(inMarker).CreateSetAction(&MarkerFields::isChapter, inIsChapter);
}

std::optional<WebLink> GetWebLinkMarkerData(const MarkerRef& inMarker)
{
    const MarkerFields& fields = *FieldsOf(inMarker);
    return fields.isWebLink ? std::optional(fields.webLink) : std::nullopt;
}

ActionRef CreateEnableWebLinkMarkerAction(const MarkerRef& inMarker, bool inEnable)
{
    return FieldsOf(inMarker).CreateSetAction(&MarkerFields::isWebLink, inEnable);
}

ActionRef CreateSetWebLinkMarkerDataAction(const MarkerRef& inMarker, WebLink inLink)
{
    return FieldsOf(inMarker).CreateSetAction(&MarkerFields::webLink, std::move(inLink));
}

} // namespace RQ
