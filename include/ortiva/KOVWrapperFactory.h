#pragma once

#include <ortiva/Types.h>

#include <host/media/IKOVWrapper.h>

namespace Ortiva {

/// The way to the product's own format writers; one object per process, by kKOVWrapperFactoryClassID.
class IKOVWrapperFactory : public ZUL::ZULUnknown
{
public:
    static constexpr Guid kIID{"0A325938-44D9-476D-8CF2-E311A0FB70C4"};

    /// A new wrapper. The module's start and stop do not call its Initialize and Shutdown; its holder does.
    virtual void CreateWrapper(InterfaceRef<RQ::IKOVWrapper>& outWrapper) = 0;
};

} // namespace Ortiva
