#pragma once

#include "StaticSingleton.h"

#include <host/foundation/Station.h>

namespace Ortiva {

/// Keeps the station that all preset managers share registered for as long as one of them lives.
class PresetManagerStation final : public StaticSingleton<PresetManagerStation, ZUL::ZULUnknown>
{
public:
    PresetManagerStation() { ZUL::StationRegistry::RegisterStation(GetStationID()); }
    ~PresetManagerStation() override { ZUL::StationRegistry::DisposeStation(GetStationID()); }

    const ZUL::ImmutableString& GetStationID() const { return mStation.GetID(); }

private:
    const ZUL::Station mStation{"KOV.Ortiva.Station.PresetManagerStation"};
};

inline constexpr auto GetPresetManagerStationSingleton = &PresetManagerStation::Get;

} // namespace Ortiva
