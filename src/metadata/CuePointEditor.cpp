#include "CuePointEditor.h"

#include "CuePointFileWriter.h"
#include "FLVCuePointXMLHandler.h"

#include <ortiva/Results.h>

#include <host/foundation/Contract.h>
#include <host/project/MarkerActions.h>

#include <algorithm>
#include <set>

namespace Ortiva {
namespace {

using CV::ActionList;
using CV::ExecuteAsOneStep;
using RQ::MarkerRef;
using tzacore::utility::InputContract;
using ZUL::Require;

InterfaceRef<CV::IMarkers> MarkersOf(const InterfaceRef<CV::ISequence>& inSequence)
{
    return Require<CV::IMarkerOwner>(inSequence)->GetMarkers();
}

/// Empty for a marker that is no cue point.
InterfaceRef<CV::IFlashCueMarkerData> CueDataOf(const MarkerRef& inMarker)
{
    const auto cueView = Require<CV::IFlashCueMarker>(inMarker);
    return cueView->HasCueData() ? cueView->GetCueData() : nullptr;
}

CuePoint ReadCuePoint(const MarkerRef& inMarker, const CV::IFlashCueMarkerData& inData, const Guid& inID)
{
    return {.name = RQ::GetMarkerTextName(inMarker),
            .time = inMarker->GetStartTime(),
            .type = inData.IsNavigation() ? CuePointType::kNavigation : CuePointType::kEvent,
            .parameters = inData.GetParameters(),
            .id = inID};
}

RQ::ActionRef CreateUpdateCueDataAction(const MarkerRef& inMarker, const CuePoint& inCuePoint)
{
    const auto data = CueDataOf(inMarker);
    data->SetNavigation(inCuePoint.type == CuePointType::kNavigation);
    data->SetParameters(inCuePoint.parameters);
    return Require<CV::IFlashCueMarker>(inMarker)->CreateSetCueDataAction(data);
}

/// Cue points after the end are only skipped.
bool ImportGoesOnAfter(Result inResult)
{
    return inResult == kResultOK || inResult == kResultCuePointAfterEnd;
}

} // namespace

Result CuePointEditor::SetSequence(InterfaceRef<CV::ISequence> inSequence)
{
    InputContract(inSequence, "inSequence != NULL");
    mTrackedMarkers.clear();
    mSequence = std::move(inSequence);
    for (const MarkerRef& marker : MarkersOf(mSequence)->GetMarkerList()) {
        if (CueDataOf(marker))
            mTrackedMarkers.emplace(Guid::CreateUnique(), marker);
    }
    return kResultOK;
}

CuePointList CuePointEditor::GetCuePoints() const
{
    CuePointList cuePoints;
    for (const auto& [id, marker] : mTrackedMarkers) {
        if (const auto data = CueDataOf(marker))
            cuePoints.push_back(ReadCuePoint(marker, *data, id));
    }
    std::ranges::sort(cuePoints, {}, &CuePoint::time);
    return cuePoints;
}

Result CuePointEditor::AddCuePoint(CuePoint& ioCuePoint)
{
    RequireSequence();
    return IsTimeTaken(ioCuePoint.time) ? kResultCuePointTimeTaken : PlaceCuePoint(ioCuePoint);
}

Result CuePointEditor::PlaceCuePoint(CuePoint& ioCuePoint)
{
    // kTime_Invalid sorts below every time, so it is refused with those before the start.
    if (ioCuePoint.time < kTime_Zero)
        return kResultCuePointBeforeStart;
    if (ioCuePoint.time > mSequence->GetEndTime())
        return kResultCuePointAfterEnd;

    const MarkerRef marker = CV::MarkerFactory::CreateFlashCueMarker(ioCuePoint.time, ioCuePoint.name);
    ActionList actions;
    if (CueDataOf(marker)) {
        actions = {RQ::CreateSetMarkerTextNameAction(marker, ioCuePoint.name),
                   CreateUpdateCueDataAction(marker, ioCuePoint),
                   RQ::CreateEnableFlashCueMarkerAction(marker, /*inEnable=*/true)};
    }
    actions.push_back(MarkersOf(mSequence)->CreateAddMarkerAction(marker));
    if (const Result result = ExecuteAsOneStep(mSequence, actions); result != kResultOK)
        return result;

    if (ioCuePoint.id.IsEmpty() || mTrackedMarkers.contains(ioCuePoint.id))
        ioCuePoint.id = Guid::CreateUnique();
    mTrackedMarkers.emplace(ioCuePoint.id, marker);
    return kResultOK;
}

Result CuePointEditor::RemoveCuePoint(const Guid& inID)
{
    RequireSequence();
    const auto tracked = mTrackedMarkers.find(inID);
    if (tracked == mTrackedMarkers.end())
        return kResultCuePointNotFound;

    const MarkerRef& marker = tracked->second;
    const auto executor = Require<CV::IActionExecutor>(mSequence);
    executor->ExecuteAction(RQ::CreateEnableFlashCueMarkerAction(marker, /*inEnable=*/false));
    const Result result = executor->ExecuteAction(MarkersOf(mSequence)->CreateRemoveMarkerAction(marker));
    if (result == kResultOK)
        mTrackedMarkers.erase(tracked);
    return result;
}

Result CuePointEditor::ModifyCuePoint(const Guid& inID, const CuePoint& inCuePoint)
{
    RequireSequence();
    const auto tracked = mTrackedMarkers.find(inID);
    if (tracked == mTrackedMarkers.end())
        return kResultCuePointNotFound;

    const MarkerRef& marker = tracked->second;
    ActionList actions;
    if (RQ::GetMarkerTextName(marker) != inCuePoint.name) {
        actions = {RQ::CreateSetMarkerTextNameAction(marker, inCuePoint.name),
                   marker->CreateSetNameAction(inCuePoint.name)};
    }
    if (marker->GetStartTime() != inCuePoint.time)
        actions.push_back(MarkersOf(mSequence)->CreateMoveMarkerAction(marker, inCuePoint.time));
    if (CueDataOf(marker))
        actions.push_back(CreateUpdateCueDataAction(marker, inCuePoint));
    return ExecuteAsOneStep(mSequence, actions);
}

Result CuePointEditor::RemoveAllCuePoints()
{
    RequireSequence();
    const auto markers = MarkersOf(mSequence);
    ActionList actions;
    for (const auto& [id, marker] : mTrackedMarkers)
        actions.push_back(markers->CreateRemoveMarkerAction(marker));
    mTrackedMarkers.clear();
    return ExecuteAsOneStep(mSequence, actions);
}

Result CuePointEditor::CloneCuePointsToSequence(const InterfaceRef<CV::ISequence>& inTarget) const
{
    const auto markers = MarkersOf(inTarget);
    ActionList actions;
    for (const auto& [id, marker] : mTrackedMarkers)
        actions.push_back(markers->CreateAddMarkerAction(marker->Clone()));
    return ExecuteAsOneStep(inTarget, actions);
}

Result CuePointEditor::ImportCuePoints(const std::u16string& inPath, CuePointList& outCuePoints, bool inApply)
{
    if (inApply)
        RequireSequence();
    CuePointList cuePoints;
    if (const Result result = FLVCuePointXMLParser::ReadCuePointFile(inPath, cuePoints); result != kResultOK)
        return result;

    if (!inApply) {
        mTrackedMarkers.clear();
        outCuePoints = std::move(cuePoints);
        return kResultOK;
    }
    const Result result = ReplaceCuePoints(std::move(cuePoints));
    if (ImportGoesOnAfter(result))
        outCuePoints = GetCuePoints();
    return result;
}

Result CuePointEditor::ReplaceCuePoints(CuePointList inCuePoints)
{
    Result result = RemoveAllCuePoints();

    // Only these are tracked now, and asking IsTimeTaken for each cue point would take quadratic time.
    std::set<TickTime> takenTimes;
    for (CuePoint& cuePoint : inCuePoints) {
        if (!ImportGoesOnAfter(result))
            break;
        const Result added =
            takenTimes.contains(cuePoint.time) ? kResultCuePointTimeTaken : PlaceCuePoint(cuePoint);
        if (added == kResultOK)
            takenTimes.insert(cuePoint.time);
        else
            result = added;
    }
    return result;
}

Result CuePointEditor::ExportCuePoints(const std::u16string& inPath) const
{
    return inPath.empty() ? kResultOK : WriteCuePointFile(inPath, GetCuePoints());
}

void CuePointEditor::RequireSequence() const
{
    InputContract(mSequence, "mSequence != NULL");
}

bool CuePointEditor::IsTimeTaken(TickTime inTime) const
{
    return std::ranges::any_of(mTrackedMarkers, [inTime](const auto& inTracked) {
        return inTracked.second->GetStartTime() == inTime;
    });
}

} // namespace Ortiva
