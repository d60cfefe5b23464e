#pragma once

#include <mutex>

namespace ZUL {

/// A lock that its holder may enter again.
using CriticalSection = std::recursive_mutex;

} // namespace ZUL
