#include <ortiva/Module.h>

#include "ClassRegistration.h"
#include "DevicePreview.h"
#include "SystemPresetCache.h"

#include <ortiva/FileBasedPresetHandler.h>

#include <host/foundation/CriticalSection.h>
#include <host/media/Libraries.h>
#include <host/xmp/Files.h>
#include <host/xmp/Meta.h>

namespace Ortiva {
namespace {

/// Held over the whole of each start and stop, so that a second caller waits for the first.
ZUL::CriticalSection ModuleInitLock;
std::uint32_t ModuleInitCount = 0;

/// A library that reports a failure is not a reason to leave the others unstarted.
void StartHostLibraries()
{
    Trevalle::Initialize();
    RQ::Dellquist::Initialize();
    RQ::Quorrel::Initialize();
    RQ::Haskett::Initialize();
    KOV::foundation::Initialize();
    Kelloway::Initialize();
}

void StopHostLibraries()
{
    Kelloway::Terminate();
    KOV::foundation::Terminate();
    RQ::Haskett::Shutdown();
    RQ::Quorrel::Shutdown();
    RQ::Dellquist::Shutdown();
    Trevalle::Terminate();
}

} // namespace

void Initialize()
{
    const std::lock_guard lock(ModuleInitLock);
    if (++ModuleInitCount > 1)
        return;

    RegisterClasses();
    StartHostLibraries();
    FileBasedPresetHandler::Initialize();
    VantrelXMP::TXMPMeta::Initialize();
    VantrelXMP::TXMPFiles::Initialize();
}

void Terminate()
{
    const std::lock_guard lock(ModuleInitLock);
    if (ModuleInitCount == 0 || --ModuleInitCount > 0)
        return;

    VantrelXMP::TXMPFiles::Terminate();
    VantrelXMP::TXMPMeta::Terminate();
    SystemPresetCache::Destroy();
    FileBasedPresetHandler::Terminate();
    StopHostLibraries();
    DropEmulatorEndpoint();
}

} // namespace Ortiva
