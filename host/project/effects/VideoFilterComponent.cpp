/*
 * Implements an effect made of a filter, parameters and a few editable settings, together with the
 * factory that builds it. The factory makes one parameter for each default of the filter. The
 * effect's sequence and track item are set by actions after construction and held as weak
 * references, which the getters lock on each call.
 */
#include "effects/VideoFilterComponent.h"

#include "Lists.h"

#include <host/project/Sequence.h>

namespace CV {
namespace {

ZUL::WeakReference WeakReferenceTo(const InterfaceRef<ZULUnknown>& inObject)
{
    return ZUL::Require<ZUL::IWeakReferenceCapable>(inObject)->GetWeakReference();
}

} // namespace

VideoFilterComponent::VideoFilterComponent(InterfaceRef<IVideoFilter> inFilter, ParamList inParams,
                                           bool inBypassed)
    : mFilter(std::move(inFilter)), mParams(std::move(inParams)), mIsBypassed(inBypassed)
{}

InterfaceRef<VideoFilterComponent> VideoFilterComponent::Clone() const
{
    // The filter is shared with the clone, while the parameters are copied so that each effect can
    // be edited alone.
    auto clone = ZUL::MakeComponent<VideoFilterComponent>(mFilter, CloneAll(mParams), IsBypassed());
    // The constructor does not take this flag, so it is copied separately. A new member that a
    // clone should keep needs the same care.
    clone->mIsAutomatic = mIsAutomatic;
    return clone;
}

std::vector<InterfaceRef<IComponentParam>> VideoFilterComponent::GetParams() const
{
    return ListOf<IComponentParam>(mParams);
}

InterfaceRef<IAction> VideoFilterComponent::CreateSetBypassAction(bool inBypass)
{
    return mIsBypassed.CreateSetAction(inBypass);
}

InterfaceRef<ISequence> VideoFilterComponent::GetSequence() const
{
    return mSequence->Lock<ISequence>();
}

InterfaceRef<IClipTrackItem> VideoFilterComponent::GetTrackItem() const
{
    return mTrackItem->Lock<IClipTrackItem>();
}

InterfaceRef<IAction> VideoFilterComponent::CreateSetSequenceAction(const InterfaceRef<ISequence>& inSequence)
{
    // The weak reference is taken here, so an action that waits in a history is given no strong
    // reference to the sequence.
    return mSequence.CreateSetAction(WeakReferenceTo(inSequence));
}

InterfaceRef<IAction>
VideoFilterComponent::CreateSetTrackItemAction(const InterfaceRef<IClipTrackItem>& inItem)
{
    return mTrackItem.CreateSetAction(WeakReferenceTo(inItem));
}

InterfaceRef<IComponent>
ComponentFactory::CreateVideoFilterComponent(const InterfaceRef<IVideoFilter>& inFilter)
{
    if (!inFilter)
        return nullptr;
    VideoFilterComponent::ParamList params;
    // Keeps the order of the defaults, which becomes the order of GetParams. The alternative that
    // each default holds sets its parameter's type, and the parameter starts out constant.
    for (const ComponentValue& value : inFilter->GetParamDefaults())
        params.push_back(ZUL::MakeComponent<ComponentParam>(ComponentParam::Values{.constant = value}));
    return ZUL::MakeComponent<VideoFilterComponent>(inFilter, std::move(params));
}

} // namespace CV
