/*
 * Checks how Initialize() and Terminate() pair up, and which classes stay registered afterwards.
 * The tests observe the module from outside: through the preset handler's station, which
 * IsRunning() looks up, through the objects the class factory creates, and through the trace text.
 * Each test balances its starts and stops, so the next one finds the module stopped.
 */
#include "support/Host.h"

#include <ortiva/FootageOverrideSettings.h>
#include <ortiva/Module.h>
#include <ortiva/Preset.h>

#include <host/foundation/ClassFactory.h>
#include <host/foundation/Debug.h>

#include <gtest/gtest.h>

#include <thread>

namespace Ortiva {
namespace {

/// The preset handler keeps this station for exactly as long as the module runs.
bool IsRunning()
{
    return ZUL::StationRegistry::FindStation("KOV.Ortiva.Station.FileBasePresetHandlerWorkerStation");
}

TEST(Module, OnlyTheFirstStartAndTheLastStopDoWork)
{
    // A stop with no start before it must not use up the start that follows.
    Terminate();
    Initialize();
    EXPECT_TRUE(IsRunning());

    // Puts another class under the preset's ID. It doesn't provide IPreset, so creating one gives
    // null until the module registers its own class again. That shows the nested start did no
    // work, while the full start further down did.
    ZUL::ClassFactory::RegisterComponent<FootageOverrideSettings>(kKOVPresetClassID, "Intruder");
    Initialize();
    Terminate();
    EXPECT_TRUE(IsRunning());
    EXPECT_FALSE(ZUL::CreateInstance<IPreset>(kKOVPresetClassID));

    Terminate();
    EXPECT_FALSE(IsRunning());

    Initialize();
    EXPECT_TRUE(ZUL::CreateInstance<IPreset>(kKOVPresetClassID));
    Terminate();
}

TEST(Module, RunsForEveryThreadBetweenItsOwnStartAndStop)
{
    {
        // The jthreads join at the end of this block, so the last check runs after all 80 start
        // and stop pairs.
        std::jthread threads[4];
        for (std::jthread& thread : threads) {
            thread = std::jthread([] {
                for (int i = 0; i < 20; ++i) {
                    Initialize();
                    EXPECT_TRUE(IsRunning());
                    Terminate();
                }
            });
        }
    }
    EXPECT_FALSE(IsRunning());
}

TEST(Module, RegistersItsSevenClassesInOrderAndForGood)
{
    struct Class
    {
        Guid id;
        std::string name;
        bool isSingleton;
    };
    const Class classes[] = {
        {kEncoderFactoryClassID, "EncoderFactory", true},
        {kKOVPresetClassID, "Preset", false},
        {kPresetManagerFactoryClassID, "PresetManagerFactory", true},
        {kCuePointEditorClassID, "CuePointEditor", false},
        {kKOVWrapperFactoryClassID, "KOVWrapperFactory", true},
        {kPresetDBClassID, "PresetDb", true},
        {kFootageOverrideSettingsClassID, "FootageOverrideSettings", false},
    };
    const Testing::TraceCapture trace;
    tzacore::debug::SetTraceLevel("ZUL", 6);
    Initialize();
    Terminate();
    tzacore::debug::SetTraceLevel("ZUL", 0);

    std::size_t position = 0;
    for (const auto& [id, name, isSingleton] : classes) {
        // Each search begins at the previous match, which is what checks the order. The " as k"
        // after the name keeps "Preset" from matching "PresetManagerFactory".
        position = trace.Text().find("Registered " + name + " as k", position);
        ASSERT_NE(position, std::string::npos) << name;
        // The module is already stopped here, so a created object proves that the registration
        // outlives it.
        const auto object = ZUL::CreateClassInstanceRef(id);
        ASSERT_TRUE(object) << name;
        EXPECT_EQ(object == ZUL::CreateClassInstanceRef(id), isSingleton) << name;
    }
}

} // namespace
} // namespace Ortiva
