#include <host/media/Libraries.h>

#include "Classes.h"
#include "export/ExportThreads.h"

#include <host/media/PluginSupport.h>
#include <host/project/Classes.h>

// The libraries make what they need on first use, and only an export outlives the object that it belongs to.
// So most starts only register classes, and most stops have nothing to do.

void Trevalle::Initialize()
{
    CV::RegisterClasses();
    SV::RegisterParamClasses();
    Zorrin::RegisterImportService();
    RQ::RegisterEventService();
}

void Trevalle::Terminate() {}

ZUL::Result RQ::Dellquist::Initialize()
{
    RegisterExporterManager();
    return ZUL::kResultOK;
}

ZUL::Result RQ::Dellquist::Shutdown()
{
    ExportThreads::Get().StopAll();
    return ZUL::kResultOK;
}

ZUL::Result RQ::Quorrel::Initialize()
{
    RegisterVideoFilterFactory();
    RegisterFrameRenderer();
    return ZUL::kResultOK;
}

ZUL::Result RQ::Quorrel::Shutdown()
{
    return ZUL::kResultOK;
}

ZUL::Result RQ::Haskett::Initialize()
{
    return ZUL::kResultOK;
}

ZUL::Result RQ::Haskett::Shutdown()
{
    SDKErrors::SetSDKErrorString({});
    SDKErrors::SetSDKWarningString({});
    SDKErrors::SetSDKInfoString({});
    return ZUL::kResultOK;
}

void KOV::foundation::Initialize() {}

void KOV::foundation::Terminate() {}

void Kelloway::Initialize()
{
    RegisterPostProcessorSource();
}

void Kelloway::Terminate() {}
