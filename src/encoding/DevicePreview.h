#pragma once

#include <ortiva/EncoderTypes.h>

#include <functional>
#include <string>
#include <vector>

namespace Ortiva {

/// Asked between the looks at a starting application: true ends the wait for it.
using GiveUp = std::function<bool()>;

/// Has the device-preview application show the first ".mp4" or ".3gp" of an encode's outputs, and launches
/// that application when it does not run. May block for six seconds, or until inGiveUp answers true, which
/// answers kNotRunning for an application that has not come up. A failure is traced and answered; while the
/// process can open no mailbox, which turns messaging off, nothing is launched. kNone when no output is for
/// mobile devices. Any thread may call it; the first call joins the process to the messaging network.
DevicePreviewResult HandOffToDevicePreview(const std::vector<std::u16string>& inOutputFiles,
                                           const GiveUp& inGiveUp = {});

/// For the module's last stop: lets go of the endpoint, which stays open, with the messaging threads, until
/// the process ends. A script that still waits for a starting application first gets up to six seconds to
/// leave.
void DropEmulatorEndpoint();

} // namespace Ortiva
