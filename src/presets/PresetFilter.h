/*
 * Adapts a preset handler to the enumerator interface that list building consults, with the
 * handler's test fixed as a template argument.
 */
#pragma once

#include <ortiva/FileBasedPresetHandler.h>

namespace Ortiva {

/// Lets a handler decide what a list holds, through AllowUserPreset or AllowSystemPreset.
template <bool (AbstractPresetHandler::*kAllow)(InterfaceRef<IPreset>)>
class PresetFilter final : public FileBasedPresetHandler::PresetEnumerator
{
public:
    explicit PresetFilter(AbstractPresetHandler& inHandler) : mHandler(inHandler) {}

    bool Accept(InterfaceRef<IPreset> inPreset) override { return (mHandler.*kAllow)(std::move(inPreset)); }

private:
    // Not owned: the handler must outlive the filter, as it does in PresetManager, whose filters
    // last for one call.
    AbstractPresetHandler& mHandler;
};

using FilterUserPresets = PresetFilter<&AbstractPresetHandler::AllowUserPreset>;
using FilterSystemPresets = PresetFilter<&AbstractPresetHandler::AllowSystemPreset>;
using GenericFilter = FileBasedPresetHandler::PresetEnumerator;

} // namespace Ortiva
