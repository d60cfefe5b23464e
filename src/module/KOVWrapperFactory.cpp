#include "KOVWrapperFactory.h"

#include "KOVFormatWrapper.h"

#include <ortiva/Module.h>

namespace Ortiva {

void KOVWrapperFactory::CreateWrapper(InterfaceRef<RQ::IKOVWrapper>& outWrapper)
{
    outWrapper = ZUL::MakeComponent<KOVFormatWrapper>();
}

void ClearKOVPluginCache()
{
    KOVWrapper::ClearPluginCache();
}

void SetPluginCacheKey(const std::u16string& inKey)
{
    KOVWrapper::SetPluginCacheKey(inKey);
}

} // namespace Ortiva
