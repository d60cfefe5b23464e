#pragma once

#include <ortiva/Encoder.h>

/// Starts the encode and pumps the UI thread until it has completed, showing a progress bar on a terminal.
/// Ctrl-C and SIGTERM abort it while it runs, and end the program at once after a whole job. Answers how it
/// ended, or why it did not start.
Ortiva::Result RunJob(Ortiva::IEncoder& ioEncoder, const std::u16string& inPath, Ortiva::TickTime inStart,
                      Ortiva::TickTime inEnd);
