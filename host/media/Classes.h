#pragma once

// Each registers the classes of one service with the component factory.

namespace SV {
void RegisterParamClasses();
}

namespace Zorrin {
void RegisterImportService();
}

namespace RQ {
void RegisterEventService();
void RegisterExporterManager();
void RegisterFrameRenderer();
void RegisterVideoFilterFactory();
} // namespace RQ

namespace Kelloway {
void RegisterPostProcessorSource();
}
