#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace QNT {

/// Which application the libraries run in.
enum class ApplicationType : std::int32_t
{
    kEncoder = 0,
    kEditor = 3,   ///< keeps its system presets in flat folders
    kHeadless = 8, ///< has no project of its own, so each encoder makes a scratch one
};

/// kEncoder until it is set.
ApplicationType GetApplicationType();
void SetApplicationType(ApplicationType inType);

} // namespace QNT

namespace tzacore::config {

std::u16string GetClientBuildNumber();

} // namespace tzacore::config

namespace KOV::foundation {

inline constexpr std::u16string_view kKOVApplicationInternalVersion = u"5.0";

} // namespace KOV::foundation
