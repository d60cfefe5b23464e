#pragma once

#include <host/project/Actions.h>

#include <string>
#include <utility>

namespace CV {

/// Names and values, in order. Names may repeat.
using CueParameters = std::vector<std::pair<std::u16string, std::u16string>>;

/// A named place in a sequence. Also answers IFlashCueMarker and IActionExecutor.
class IMarker : public ZULUnknown
{
public:
    static constexpr Guid kIID{"62F8B14D-0E97-4C3A-8D56-A9C371E2B0F8"};

    virtual std::u16string GetName() const = 0;
    virtual std::u16string GetComment() const = 0;
    virtual TickTime GetStartTime() const = 0;
    virtual TickTime GetDuration() const = 0;

    virtual InterfaceRef<IAction> CreateSetNameAction(std::u16string inName) = 0;

    /// An equal marker that is in no sequence and has no undo history.
    virtual InterfaceRef<IMarker> Clone() const = 0;
};

/// What makes a marker a cue point. Markers hand out and take copies, so the setters change no marker.
class IFlashCueMarkerData : public ZULUnknown
{
public:
    static constexpr Guid kIID{"CB0571E9-A6D2-4838-9F4B-3D87E05C16A2"};

    /// False for an event.
    virtual bool IsNavigation() const = 0;
    virtual void SetNavigation(bool inNavigation) = 0;

    virtual CueParameters GetParameters() const = 0;
    virtual void SetParameters(CueParameters inParameters) = 0;
};

class IFlashCueMarker : public ZULUnknown
{
public:
    static constexpr Guid kIID{"39AE4C06-71F5-4BD9-A083-5E2B96D8F7C4"};

    virtual bool HasCueData() const = 0;

    /// Empty unless HasCueData.
    virtual InterfaceRef<IFlashCueMarkerData> GetCueData() const = 0;

    /// Makes the marker a cue point, with the values that inData has now.
    virtual InterfaceRef<IAction> CreateSetCueDataAction(const InterfaceRef<IFlashCueMarkerData>& inData) = 0;
};

/// The markers of a sequence; several may share a start. Finding, adding, moving or removing one takes
/// logarithmic time. Where these actions fail, they answer kResultInvalidArgument.
class IMarkers : public ZULUnknown
{
public:
    static constexpr Guid kIID{"84D3F260-B5C9-417E-B6E1-07A4C98F2D53"};

    /// By start, and the older marker first.
    virtual std::vector<InterfaceRef<IMarker>> GetMarkerList() const = 0;

    /// The first that starts exactly then; empty when none does.
    virtual InterfaceRef<IMarker> FindMarkerAtTime(TickTime inTime) const = 0;

    /// Fails for a marker that is in a sequence already.
    virtual InterfaceRef<IAction> CreateAddMarkerAction(const InterfaceRef<IMarker>& inMarker) = 0;

    /// Fails for a marker that is not in this sequence.
    virtual InterfaceRef<IAction> CreateMoveMarkerAction(const InterfaceRef<IMarker>& inMarker,
                                                         TickTime inStart) = 0;

    /// Succeeds without doing anything for a marker that is not in this sequence, perhaps after an undo.
    virtual InterfaceRef<IAction> CreateRemoveMarkerAction(const InterfaceRef<IMarker>& inMarker) = 0;

    virtual InterfaceRef<IAction> CreateRemoveAllMarkersAction() = 0;
};

class IMarkerOwner : public ZULUnknown
{
public:
    static constexpr Guid kIID{"9C2DBDB3-70DE-425E-A289-6A80A0D4CBD3"};

    virtual InterfaceRef<IMarkers> GetMarkers() const = 0;
};

namespace MarkerFactory {

/// A marker without cue data.
InterfaceRef<IMarker> CreateMarker(std::u16string inName, TickTime inStart, TickTime inDuration = {},
                                   std::u16string inComment = {});

/// An event cue point without parameters.
InterfaceRef<IMarker> CreateFlashCueMarker(TickTime inStart, std::u16string inName);

InterfaceRef<IFlashCueMarkerData> CreateFlashCueMarkerData(bool inNavigation, CueParameters inParameters);

} // namespace MarkerFactory
} // namespace CV
