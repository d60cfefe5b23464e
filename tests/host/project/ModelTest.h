/*
 * Gives the model tests their common fixture, a filter with one parameter of each type, and short
 * ways from a sequence to its markers, its first clip and its effects. The helpers move between
 * objects by asking for another interface with Require. Those for the clip, its chain and a new
 * effect build on one another and need a clip on the first video track.
 */
#pragma once

#include "support/DescribedMedia.h"

#include <host/foundation/ClassFactory.h>
#include <host/project/Classes.h>
#include <host/project/Components.h>
#include <host/project/Markers.h>

#include <gmock/gmock.h>

namespace CV {

using namespace Testing;
using namespace tzamediatypes;
using testing::ElementsAre;
using testing::IsEmpty;
using ZUL::kResultInvalidArgument;
using ZUL::kResultOK;
using ZUL::Require;

class ModelTest : public testing::Test
{
protected:
    // Runs before the first test of a suite and before any fixture is constructed, so members may
    // already create objects by class ID.
    static void SetUpTestSuite() { RegisterClasses(); }
};

class FilterOfEveryType : public ZUL::Component<FilterOfEveryType, IVideoFilter>
{
public:
    std::string GetMatchName() const override { return "Every type"; }
    bool IsIntrinsic() const override { return true; }

    std::vector<ComponentValue> GetParamDefaults() const override
    {
        // The order here is the order of the effect's parameters, and tests rely on the first
        // being the integer 7.
        return {7, 1.5F, 2.5, true, ZUL::ParamPoint<double>{0.25, 0.75}};
    }
};

// Works for any object that keeps a history, such as a sequence or a marker, and returns false
// when there is no step left.
inline bool Undo(const InterfaceRef<ZULUnknown>& inOwner)
{
    return Require<IActionExecutor>(inOwner)->Undo();
}

inline InterfaceRef<IMarkers> MarkersOf(const InterfaceRef<ISequence>& inSequence)
{
    return Require<IMarkerOwner>(inSequence)->GetMarkers();
}

// Wraps the sequence in a master clip, so that it can be inserted into another sequence like a
// movie.
inline InterfaceRef<IMasterClip> Nest(const InterfaceRef<ISequence>& inSequence)
{
    return MasterClipFactory::CreateMasterClip(
        inSequence, ZUL::RequireInstance<Deprecated::ISourceFactory>(Deprecated::kSourceFactoryClassID));
}

inline InterfaceRef<IClipTrackItem> FirstVideoItem(const InterfaceRef<ISequence>& inSequence)
{
    // Both calls of at() throw when there is no track or no clip.
    return inSequence->GetTrackGroup(kMediaType_Video)->GetTracks().at(0)->GetClipItems().at(0);
}

inline InterfaceRef<IComponentChain> ChainOf(const InterfaceRef<ISequence>& inSequence)
{
    return Require<ITrackItemComponents>(FirstVideoItem(inSequence))->GetComponentChain();
}

/// Adds a FilterOfEveryType to the first video item, in one undo step.
inline InterfaceRef<IVideoFilterComponent> AddEffect(const InterfaceRef<ISequence>& inSequence)
{
    const auto effect = Require<IVideoFilterComponent>(
        ComponentFactory::CreateVideoFilterComponent(ZUL::MakeComponent<FilterOfEveryType>()));
    // The first two actions tell the effect its sequence and its clip before the third puts it
    // into that clip's chain.
    ExecuteAsOneStep(inSequence,
                     {effect->CreateSetSequenceAction(inSequence),
                      effect->CreateSetTrackItemAction(FirstVideoItem(inSequence)),
                      Require<IComponentChainEditor>(ChainOf(inSequence))->CreateAddComponentAction(effect)});
    return effect;
}

} // namespace CV
