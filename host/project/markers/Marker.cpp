/*
 * Builds markers and their cue data, and turns each edit into an action on the marker's editable
 * fields instead of changing them directly. Cue data leaves a marker as a detached copy. A caller
 * changes that copy and hands it back through CreateSetCueDataAction, and until then the marker
 * keeps its old values.
 */
#include "markers/Marker.h"

#include "actions/CompoundAction.h"

namespace CV {
namespace {

class CueData : public ZUL::Component<CueData, IFlashCueMarkerData>
{
public:
    CueData(bool inNavigation, CueParameters inParameters)
        : mIsNavigation(inNavigation), mParameters(std::move(inParameters))
    {}

    bool IsNavigation() const override { return mIsNavigation; }
    void SetNavigation(bool inNavigation) override { mIsNavigation = inNavigation; }

    CueParameters GetParameters() const override { return mParameters; }
    void SetParameters(CueParameters inParameters) override { mParameters = std::move(inParameters); }

private:
    bool mIsNavigation;
    CueParameters mParameters;
};

// Gives 0, 1, 2 and so on across all markers, which orders those that start at the same time. The
// counter is atomic, so two threads never draw the same number.
std::uint64_t NextSerialNumber()
{
    static std::atomic<std::uint64_t> count;
    return count++;
}

} // namespace

Marker::Marker(TickTime inStart, MarkerFields inFields)
    : mStart(inStart), mSerialNumber(NextSerialNumber()), mFields(std::move(inFields))
{}

InterfaceRef<IAction> Marker::CreateSetNameAction(std::u16string inName)
{
    return mFields.CreateSetAction(&MarkerFields::name, SharedText::Reuse(mFields->comment, inName));
}

InterfaceRef<IMarker> Marker::Clone() const
{
    // The copy draws a new serial number, so it sorts after the original at the same start.
    return ZUL::MakeComponent<Marker>(mStart, *mFields);
}

InterfaceRef<IFlashCueMarkerData> Marker::GetCueData() const
{
    if (!HasCueData())
        return nullptr;
    // A marker from CreateFlashCueMarker has the flag but no cue yet, so it answers with defaults:
    // not navigation, default parameters.
    const MarkerCue none;
    const MarkerCue& cue = mFields->cue ? *mFields->cue : none;
    return MarkerFactory::CreateFlashCueMarkerData(cue.isNavigation, cue.parameters);
}

InterfaceRef<IAction> Marker::CreateSetCueDataAction(const InterfaceRef<IFlashCueMarkerData>& inData)
{
    auto cue = std::make_shared<const MarkerCue>(
        MarkerCue{.isNavigation = inData->IsNavigation(), .parameters = inData->GetParameters()});
    // Setting data also switches the cue point on, so both changes travel as one action.
    return ZUL::MakeComponent<CompoundAction>(
        ActionList{mFields.CreateSetAction(&MarkerFields::cue, std::move(cue)),
                   mFields.CreateSetAction(&MarkerFields::hasCueData, true)});
}

namespace MarkerFactory {

InterfaceRef<IMarker> CreateMarker(std::u16string inName, TickTime inStart, TickTime inDuration,
                                   std::u16string inComment)
{
    SharedText name(inName);
    // Must come before name is moved into the fields, because Reuse reads it.
    SharedText comment = SharedText::Reuse(name, inComment);
    return ZUL::MakeComponent<Marker>(
        inStart,
        MarkerFields{.name = std::move(name), .comment = std::move(comment), .duration = inDuration});
}

InterfaceRef<IMarker> CreateFlashCueMarker(TickTime inStart, std::u16string inName)
{
    return ZUL::MakeComponent<Marker>(inStart, MarkerFields{.name = SharedText(inName), .hasCueData = true});
}

InterfaceRef<IFlashCueMarkerData> CreateFlashCueMarkerData(bool inNavigation, CueParameters inParameters)
{
    return ZUL::MakeComponent<CueData>(inNavigation, std::move(inParameters));
}

} // namespace MarkerFactory
} // namespace CV
