#pragma once

#include "actions/Editable.h"
#include "actions/UndoHistory.h"
#include "markers/SharedText.h"

#include <host/project/MarkerActions.h>

#include <host/foundation/Component.h>

namespace CV {

struct MarkerLink
{
    SharedText location;
    SharedText target;
};

/// What a marker had as a cue point, also while that is switched off.
struct MarkerCue
{
    bool isNavigation = false;
    CueParameters parameters;
};

/// A marker has many of these, so equal texts share their characters and the rarer parts take little room.
struct MarkerFields
{
    SharedText name;
    SharedText textName; ///< none until it is given one
    SharedText comment;
    TickTime duration;
    bool isChapter = false;
    bool isWebLink = false;
    bool hasCueData = false;
    MarkerLink webLink;
    std::shared_ptr<const MarkerCue> cue; ///< none until cue data is set
};

class Marker : public ZUL::Component<Marker, IMarker, IFlashCueMarker, UndoHistory>
{
public:
    static constexpr Guid kIID{"E19B6D72-5C3F-48A0-B4D9-0F67A283C5E1"};

    Marker(TickTime inStart, MarkerFields inFields);

    Editable<MarkerFields>& Fields() { return mFields; }

    std::u16string GetName() const override { return mFields->name.ToString(); }
    std::u16string GetComment() const override { return mFields->comment.ToString(); }
    TickTime GetStartTime() const override { return mStart; }
    TickTime GetDuration() const override { return mFields->duration; }
    InterfaceRef<IAction> CreateSetNameAction(std::u16string inName) override;
    InterfaceRef<IMarker> Clone() const override;

    bool HasCueData() const override { return mFields->hasCueData; }
    InterfaceRef<IFlashCueMarkerData> GetCueData() const override;
    InterfaceRef<IAction> CreateSetCueDataAction(const InterfaceRef<IFlashCueMarkerData>& inData) override;

private:
    // It sorts its markers by start and serial number, so nothing else may move one.
    friend class MarkerCollection;

    bool mIsInCollection = false;
    TickTime mStart;
    const std::uint64_t mSerialNumber;

    Editable<MarkerFields> mFields;
};

} // namespace CV
