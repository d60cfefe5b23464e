#pragma once

#include <host/project/Types.h>

#include <string>
#include <variant>
#include <vector>

namespace CV {

/// The value of an effect's parameter.
using ComponentValue = std::variant<std::int32_t, float, double, bool, ZUL::ParamPoint<double>>;

/// A kind of video effect. The video filter host implements it; the model only holds it.
class IVideoFilter : public ZULUnknown
{
public:
    static constexpr Guid kIID{"95F3C72B-18AD-4064-BE41-7D20A6C9E583"};

    virtual std::string GetMatchName() const = 0;

    /// One value for each parameter, in their fixed order. Its kind is the parameter's type.
    virtual std::vector<ComponentValue> GetParamDefaults() const = 0;

    /// True for an effect, such as Motion, that places the picture in the frame after all others have acted.
    virtual bool IsIntrinsic() const = 0;
};

} // namespace CV
