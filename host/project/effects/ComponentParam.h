/*
 * Keeps a parameter's constant, keyframes and time-varying switch together in one Editable, which
 * the actions set field by field.
 */
#pragma once

#include "actions/Editable.h"

#include <host/project/ComponentParam.h>

#include <host/foundation/Component.h>

#include <map>

namespace CV {

class ComponentParam : public ZUL::Component<ComponentParam, IComponentParam, IKeyframeParam>
{
public:
    struct Values
    {
        // Its alternative fixes the parameter's type. Also the value before the first keyframe
        // while time varying.
        ComponentValue constant;
        bool isTimeVarying = false;
        // Stays as it is when time varying is switched off, so switching it on again brings the
        // keyframes back.
        std::map<TickTime, ComponentValue> keyframes;
    };

    explicit ComponentParam(Values inValues) : mValues(std::move(inValues)) {}

    // Starts from the present values; later edits to either parameter leave the other alone.
    InterfaceRef<ComponentParam> Clone() const { return ZUL::MakeComponent<ComponentParam>(*mValues); }

    ParamType GetParamType() const override;
    bool IsTimeVarying() const override { return mValues->isTimeVarying; }
    ComponentValue GetValue(TickTime inTime) const override;

    InterfaceRef<IAction> CreateSetTimeVaryingAction(bool inTimeVarying) override;
    InterfaceRef<IAction> CreateSetKeyframeAction(const SV::Keyframe<ComponentValue>& inKeyframe) override;

private:
    Plan PlanKeyframe(const SV::Keyframe<ComponentValue>& inKeyframe);

    Editable<Values> mValues;
};

} // namespace CV
