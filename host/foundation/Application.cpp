/*
 * Keeps the process-wide application type in an atomic, so threads may read and set it without a
 * lock.
 */
#include <host/foundation/Application.h>

#include <atomic>

namespace QNT {
namespace {

std::atomic gApplicationType = ApplicationType::kEncoder;

} // namespace

ApplicationType GetApplicationType()
{
    return gApplicationType;
}

void SetApplicationType(ApplicationType inType)
{
    gApplicationType = inType;
}

} // namespace QNT

std::u16string tzacore::config::GetClientBuildNumber()
{
    return u"" ORTIVA_VERSION;
}
