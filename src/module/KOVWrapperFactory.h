#pragma once

#include "StaticSingleton.h"

#include <ortiva/KOVWrapperFactory.h>

namespace Ortiva {

class KOVWrapperFactory final : public StaticSingleton<KOVWrapperFactory, IKOVWrapperFactory>
{
public:
    void CreateWrapper(InterfaceRef<RQ::IKOVWrapper>& outWrapper) override;
};

inline constexpr auto GetKOVWrapperFactorySingleton = &KOVWrapperFactory::Get;

} // namespace Ortiva
