#include "markers/Marker.h"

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

std::uint64_t NextSerialNumber()
{
    static std::atomic<std::uint64_t> count;
    return count++;
}

} // namespace

Marker::Marker(TickTime inStart, MarkerFields inFields, MarkerCue inCue)
    : mStart(inStart), mSerialNumber(NextSerialNumber()), mFields(std::move(inFields)), mCue(std::move(inCue))
{}

InterfaceRef<IAction> Marker::CreateSetNameAction(std::u16string inName)
{
    return mFields.CreateSetAction(&MarkerFields::name, std::move(inName));
}

InterfaceRef<IMarker> Marker::Clone() const
{
    return ZUL::MakeComponent<Marker>(mStart, *mFields, *mCue);
}

InterfaceRef<IFlashCueMarkerData> Marker::GetCueData() const
{
    return HasCueData() ? MarkerFactory::CreateFlashCueMarkerData(mCue->isNavigation, mCue->parameters)
                        : nullptr;
}

InterfaceRef<IAction> Marker::CreateSetCueDataAction(const InterfaceRef<IFlashCueMarkerData>& inData)
{
    return mCue.CreateSetAction(
        {.isEnabled = true, .isNavigation = inData->IsNavigation(), .parameters = inData->GetParameters()});
}

namespace MarkerFactory {

InterfaceRef<IMarker> CreateMarker(std::u16string inName, TickTime inStart, TickTime inDuration,
                                   std::u16string inComment)
{
    return ZUL::MakeComponent<Marker>(
        inStart,
        MarkerFields{.name = std::move(inName), .comment = std::move(inComment), .duration = inDuration});
}

InterfaceRef<IMarker> CreateFlashCueMarker(TickTime inStart, std::u16string inName)
{
    return ZUL::MakeComponent<Marker>(inStart, MarkerFields{.name = std::move(inName)},
                                      MarkerCue{.isEnabled = true});
}

InterfaceRef<IFlashCueMarkerData> CreateFlashCueMarkerData(bool inNavigation, CueParameters inParameters)
{
    return ZUL::MakeComponent<CueData>(inNavigation, std::move(inParameters));
}

} // namespace MarkerFactory
} // namespace CV
