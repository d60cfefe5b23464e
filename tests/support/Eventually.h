#pragma once

#include <functional>

namespace Testing {

/// For what another thread or process does without telling anyone: asks until inDone answers true, or for a
/// minute.
[[nodiscard]] bool Eventually(const std::function<bool()>& inDone);

} // namespace Testing
