#pragma once

#include <host/project/Actions.h>
#include <host/project/VideoFilter.h>

namespace SV {

template <class T>
struct Keyframe
{
    tzamediatypes::TickTime time;
    T value{};
};

} // namespace SV

namespace CV {

enum class ParamType : std::int32_t
{
    kInt32 = 5,
    kFloat = 9,
    kDouble = 10,
    kBool = 12,
    kPoint = 15,
};

/// A parameter of an effect. Also answers IKeyframeParam.
class IComponentParam : public ZULUnknown
{
public:
    static constexpr Guid kIID{"07E9B5D4-C273-4A86-93F0-5B1D8E64A7C2"};

    virtual ParamType GetParamType() const = 0;

    /// Off at first: the parameter then has one value for all times.
    virtual bool IsTimeVarying() const = 0;

    /// Of the parameter's type. While time varying, a keyframe's value holds until the next keyframe.
    virtual ComponentValue GetValue(TickTime inTime = {}) const = 0;
};

class IKeyframeParam : public ZULUnknown
{
public:
    static constexpr Guid kIID{"9A90493D-8728-45A5-8992-7076B68B6698"};

    virtual InterfaceRef<IAction> CreateSetTimeVaryingAction(bool inTimeVarying) = 0;

    /// Sets the one value, or the keyframe at that time while the parameter is time varying.
    /// The action fails with kResultInvalidArgument for a value of another type than the parameter's.
    virtual InterfaceRef<IAction> CreateSetKeyframeAction(const SV::Keyframe<ComponentValue>& inKeyframe) = 0;
};

} // namespace CV
