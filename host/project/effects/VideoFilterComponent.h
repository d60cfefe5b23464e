/*
 * Declares the effect that a ComponentChain holds. Its filter and its list of parameters are fixed
 * at construction, while bypassing and the place where it sits change through actions.
 */
#pragma once

#include "effects/ComponentParam.h"

#include <host/project/Components.h>

#include <host/foundation/WeakReference.h>

namespace CV {

class VideoFilterComponent : public ZUL::Component<VideoFilterComponent, IVideoFilterComponent>
{
public:
    // Lets ZUL::Require get from an IComponent to this class, as ComponentChain does before it
    // stores one.
    static constexpr Guid kIID{"4F0D7A28-B6E3-4195-8C7A-E952D30B61F4"};

    using ParamList = std::vector<InterfaceRef<ComponentParam>>;

    VideoFilterComponent(InterfaceRef<IVideoFilter> inFilter, ParamList inParams, bool inBypassed = false);

    /// The clone has not been told where it sits.
    InterfaceRef<VideoFilterComponent> Clone() const;

    bool IsAutomatic() const { return mIsAutomatic; }

    std::vector<InterfaceRef<IComponentParam>> GetParams() const override;
    bool IsBypassed() const override { return *mIsBypassed; }
    InterfaceRef<IAction> CreateSetBypassAction(bool inBypass) override;

    bool Operation12() const override { return false; }
    // Uses the filter without a null check, so the constructor must be given one. The factory
    // returns early for an empty filter.
    bool Operation14() const override { return mFilter->IsIntrinsic(); }
    // Takes effect at once and makes no action, so there is no undo step for it.
    void Operation15(bool inAutomatic) override { mIsAutomatic = inAutomatic; }

    InterfaceRef<IVideoFilter> GetVideoFilter() const override { return mFilter; }
    InterfaceRef<ISequence> GetSequence() const override;
    InterfaceRef<IClipTrackItem> GetTrackItem() const override;
    InterfaceRef<IAction> CreateSetSequenceAction(const InterfaceRef<ISequence>& inSequence) override;
    InterfaceRef<IAction> CreateSetTrackItemAction(const InterfaceRef<IClipTrackItem>& inItem) override;

private:
    const InterfaceRef<IVideoFilter> mFilter;
    // Only the list is constant; the parameters in it still change through their own actions.
    const ParamList mParams;
    Editable<bool> mIsBypassed;
    // This and mTrackItem are not set by the constructor; their actions fill them in later.
    Editable<ZUL::WeakReference> mSequence;
    Editable<ZUL::WeakReference> mTrackItem;
    bool mIsAutomatic = false;
};

} // namespace CV
