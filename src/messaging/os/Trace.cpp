#include "os/Trace.h"

#include <string>

#include <unistd.h>

namespace TqObjects::os {

void trace(std::string_view inText)
{
    // One write, so that the lines of several threads do not mix.
    const std::string line = "relaywire: " + std::string(inText) + '\n';
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, line.data(), line.size());
}

} // namespace TqObjects::os
