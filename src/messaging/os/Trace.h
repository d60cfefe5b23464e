#pragma once

#include <string_view>

namespace TqObjects::os {

/// Tells whoever watches the process's error output what the library met and went on from: damage that
/// another process left, or a thread that ended early. One line; any thread.
void trace(std::string_view inText);

} // namespace TqObjects::os
