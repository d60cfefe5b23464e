/*
 * Holds the effects of a chain in order, in an Editable list that is changed through actions.
 * Callers get a separate list of interface references, so changing that list does not change the
 * chain.
 */
#pragma once

#include "Lists.h"
#include "effects/VideoFilterComponent.h"

namespace CV {

class ComponentChain : public ZUL::Component<ComponentChain, IComponentChain, IComponentChainEditor>
{
public:
    using ComponentList = std::vector<InterfaceRef<VideoFilterComponent>>;

    explicit ComponentChain(ComponentList inComponents = {}) : mComponents(std::move(inComponents)) {}

    InterfaceRef<ComponentChain> Clone() const
    {
        return ZUL::MakeComponent<ComponentChain>(CloneAll(*mComponents));
    }

    std::vector<InterfaceRef<IComponent>> GetComponents() const override
    {
        return ListOf<IComponent>(*mComponents);
    }

    InterfaceRef<IAction> CreateAddComponentAction(const InterfaceRef<IComponent>& inComponent) override
    {
        // The concrete class is asked for when the action is made, not when it runs, because Clone
        // needs VideoFilterComponent's own methods.
        return mComponents.CreateAppendAction({ZUL::Require<VideoFilterComponent>(inComponent)});
    }

private:
    Editable<ComponentList> mComponents;
};

} // namespace CV
