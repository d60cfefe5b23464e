#pragma once

#include "actions/Editable.h"
#include "actions/UndoHistory.h"

#include <host/project/MarkerActions.h>

#include <host/foundation/Component.h>

namespace CV {

struct MarkerFields
{
    std::u16string name;
    std::optional<std::u16string> textName;
    std::u16string comment;
    TickTime duration;
    bool isChapter = false;
    bool isWebLink = false;
    RQ::WebLink webLink;
};

struct MarkerCue
{
    bool isEnabled = false;
    bool isNavigation = false;
    CueParameters parameters;
};

class Marker : public ZUL::Component<Marker, IMarker, IFlashCueMarker, UndoHistory>
{
public:
    static constexpr Guid kIID{"E19B6D72-5C3F-48A0-B4D9-0F67A283C5E1"};

    Marker(TickTime inStart, MarkerFields inFields, MarkerCue inCue = {});

    Editable<MarkerFields>& Fields() { return mFields; }
    Editable<MarkerCue>& Cue() { return mCue; }

    std::u16string GetName() const override { return mFields->name; }
    std::u16string GetComment() const override { return mFields->comment; }
    TickTime GetStartTime() const override { return mStart; }
    TickTime GetDuration() const override { return mFields->duration; }
    InterfaceRef<IAction> CreateSetNameAction(std::u16string inName) override;
    InterfaceRef<IMarker> Clone() const override;

    bool HasCueData() const override { return mCue->isEnabled; }
    InterfaceRef<IFlashCueMarkerData> GetCueData() const override;
    InterfaceRef<IAction> CreateSetCueDataAction(const InterfaceRef<IFlashCueMarkerData>& inData) override;

private:
    // It sorts its markers by start and serial number, so nothing else may move one.
    friend class MarkerCollection;

    TickTime mStart;
    const std::uint64_t mSerialNumber;
    bool mIsInCollection = false;

    Editable<MarkerFields> mFields;
    Editable<MarkerCue> mCue;
};

} // namespace CV
