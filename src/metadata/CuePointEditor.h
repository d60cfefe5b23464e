#pragma once

#include <ortiva/CuePointEditor.h>

#include <host/foundation/Component.h>
#include <host/project/Markers.h>

#include <map>

namespace Ortiva {

class CuePointEditor : public ZUL::Component<CuePointEditor, ICuePointEditor>
{
public:
    CuePointList GetCuePoints() const override;
    Result AddCuePoint(CuePoint& ioCuePoint) override;
    Result RemoveCuePoint(const Guid& inID) override;
    Result ModifyCuePoint(const Guid& inID, const CuePoint& inCuePoint) override;
    Result ImportCuePoints(const std::u16string& inPath, CuePointList& outCuePoints, bool inApply) override;
    Result ExportCuePoints(const std::u16string& inPath) const override;
    Result SetSequence(InterfaceRef<CV::ISequence> inSequence) override;
    Result RemoveAllCuePoints() override;

    /// Adds copies of the tracked markers to inTarget, as one undo step of inTarget.
    Result CloneCuePointsToSequence(const InterfaceRef<CV::ISequence>& inTarget) const;

private:
    void RequireSequence() const;
    bool IsTimeTaken(TickTime inTime) const;

    /// AddCuePoint, for a time that is known to be free.
    Result PlaceCuePoint(CuePoint& ioCuePoint);
    Result ReplaceCuePoints(CuePointList inCuePoints);

    InterfaceRef<CV::ISequence> mSequence;
    std::map<Guid, InterfaceRef<CV::IMarker>> mTrackedMarkers;
};

} // namespace Ortiva
