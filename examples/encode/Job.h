#pragma once

#include <ortiva/Encoder.h>

/// Starts the encode and pumps the UI thread until it has completed, showing a progress bar on a terminal.
/// Ctrl-C and SIGTERM abort it while it runs, and end the program at once after a whole job. Answers how it
/// ended, or why it did not start.
Ortiva::Result RunJob(Ortiva::IEncoder& ioEncoder, const std::u16string& inPath, Ortiva::TickTime inStart,
                      Ortiva::TickTime inEnd);

/// After a job that ended whole: ends the program at once, with exit code 0, when Ctrl-C or SIGTERM came
/// while the job ran, too late to abort it. The caller has said what the job wrote by then, and skips the
/// waits of the library's stop.
void EndIfSignalled();
