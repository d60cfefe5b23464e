/*
 * Reads and changes marker fields through free functions, for callers that hold only a marker
 * reference. Each call goes through FieldsOf to the editable fields of the concrete marker.
 * Getters copy values out, while the Create functions assign nothing themselves and return the
 * action that CreateSetAction builds for one field.
 */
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
    // An unset textName falls back to name, but one set to empty text counts as set and reads as
    // empty.
    return (fields.textName ? fields.textName : fields.name).ToString();
}

ActionRef CreateSetMarkerTextNameAction(const MarkerRef& inMarker, std::u16string inName)
{
    CV::Editable<MarkerFields>& fields = FieldsOf(inMarker);
    return fields.CreateSetAction(&MarkerFields::textName, CV::SharedText::Reuse(fields->name, inName));
}

ActionRef CreateEnableFlashCueMarkerAction(const MarkerRef& inMarker, bool inEnable)
{
    return FieldsOf(inMarker).CreateSetAction(&MarkerFields::hasCueData, inEnable);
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
    // The flag alone decides: link data that was set while isWebLink is false stays hidden until
    // the flag is enabled.
    if (!fields.isWebLink)
        return std::nullopt;
    return WebLink{.location = fields.webLink.location.ToString(),
                   .target = fields.webLink.target.ToString()};
}

ActionRef CreateEnableWebLinkMarkerAction(const MarkerRef& inMarker, bool inEnable)
{
    return FieldsOf(inMarker).CreateSetAction(&MarkerFields::isWebLink, inEnable);
}

ActionRef CreateSetWebLinkMarkerDataAction(const MarkerRef& inMarker, WebLink inLink)
{
    return FieldsOf(inMarker).CreateSetAction(
        &MarkerFields::webLink,
        CV::MarkerLink{.location = CV::SharedText(inLink.location), .target = CV::SharedText(inLink.target)});
}

} // namespace RQ
