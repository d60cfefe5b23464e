/*
 * Encodes a short clip with changed settings, saves those settings as a user preset, restarts the
 * library and encodes again from the preset alone. Both outputs are decoded and have to show the
 * same first picture. ChooseSettings touches the exporter's parameters, the standard filters and
 * the encoder itself, so a setting of either kind that is lost on the way through the file shows
 * in the second output.
 */
#include "support/Host.h"
#include "support/Media.h"
#include "support/RunningModule.h"

#include <ortiva/ClassIDs.h>
#include <ortiva/EncoderFactory.h>
#include <ortiva/PresetManager.h>
#include <ortiva/Results.h>

#include <host/foundation/ClassFactory.h>
#include <host/media/ParamIDs.h>

namespace Ortiva {
namespace {

using namespace Testing;

class SavedPreset : public RunningModule
{
protected:
    static InterfaceRef<IEncoderFactory> Factory()
    {
        // Looked up on each call and not kept, because the test stops and restarts the library
        // between its two encodes.
        return ZUL::RequireInstance<IEncoderFactory>(kEncoderFactoryClassID);
    }

    static InterfaceRef<RQ::IExporterModule> Module()
    {
        return Factory()->FindExporterModule(RQ::kFileTypeH264, RQ::kExporterClassKOV);
    }

    static InterfaceRef<IPresetManager> MakeManager()
    {
        return ZUL::RequireInstance<IPresetManagerFactory>(kPresetManagerFactoryClassID)
            ->CreatePresetManager(Wide(WorkPath("system")), Wide(WorkPath("user")), Module());
    }

    InterfaceRef<IEncoder> MakeEncoder() const
    {
        InterfaceRef<CV::ISequence> sequence;
        EXPECT_EQ(Factory()->CreateSequenceForFile(Wide(mSource), sequence), kResultOK);
        const auto encoder = Factory()->CreateEncoder(sequence, nullptr, Module(), {}, /*inCreationFlags=*/0);
        encoder->SetDoEmulation(false);
        return encoder;
    }

    /// Changes one setting of each kind: the exporter's, the standard filters' and the encoder's own.
    static void ChooseSettings(IEncoder& ioEncoder)
    {
        SV::ParamContainerRef params;
        ioEncoder.GetExportParamContainer(params);
        SV::SetParamValue(*params, RQ::kParamVideoWidth, 32);
        InterfaceRef<IStandardFilters> filters;
        ioEncoder.GetStandardFilters(filters);
        filters->SetCropEnabled(true);
        filters->SetCropRect({.right = 32});
        ioEncoder.SetExportAudio(false, /*inNotify=*/false);
    }

    static Picture EncodeAndDecode(IEncoder& ioEncoder, const std::filesystem::path& inOutput)
    {
        MessageLog log;
        // Attached before the start, so that a completion message sent early is not missed.
        ioEncoder.AddListener(&log);
        EXPECT_EQ(ioEncoder.StartEncode(Wide(inOutput), kTime_Invalid, kTime_Invalid), kResultOK);
        // StartEncode returns before the work is done; messages have to be pumped until the
        // completion arrives.
        EXPECT_TRUE(PumpUntil([&] { return !log.All<ZUL::OperationCompleteMessage>().empty(); }));
        // The log is a local variable, so it has to be detached before the function returns.
        ioEncoder.RemoveListener(&log);
        return DecodeFrames(inOutput).at(0);
    }

    const std::filesystem::path mSource = MakeFourColours("source.mp4", {.seconds = 0.2});
};

TEST_F(SavedPreset, GivesTheSameEncodeInALaterRun)
{
    Picture first;
    {
        // The scope releases the encoder and the preset before Terminate() runs.
        const auto encoder = MakeEncoder();
        ChooseSettings(*encoder);
        InterfaceRef<IPreset> preset;
        encoder->CreatePresetFromSettings(preset);
        ASSERT_EQ(MakeManager()->SaveAsUserPreset(preset, u"Left half", u"", /*inOverwrite=*/false),
                  kResultOK);
        first = EncodeAndDecode(*encoder, WorkPath("first.mp4"));
    }
    Terminate();
    Initialize();

    // ChooseSettings is not called for this encoder, so whatever differs from the defaults comes
    // from the preset.
    const auto encoder = MakeEncoder();
    ASSERT_EQ(encoder->ApplyPreset(MakeManager()->GetUserPresets().at(0)), kResultOK);
    const Picture second = EncodeAndDecode(*encoder, WorkPath("second.mp4"));

    // The three kinds of settings in turn: the width is the exporter's, the cropped picture comes
    // from the filters, and the missing audio stream from the encoder's own switch.
    EXPECT_EQ(second.width, 32);
    EXPECT_EQ(second.Sketch(), "RR/BB");
    EXPECT_TRUE(second.pixels == first.pixels);
    EXPECT_TRUE(ProbeStream(WorkPath("second.mp4"), "a:0").empty());
}

} // namespace
} // namespace Ortiva
