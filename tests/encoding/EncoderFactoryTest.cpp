/*
 * Checks the factory behind Encoders(): how it lists exporter modules, finds one by its codes or
 * by a profile file, and makes sequences, exporters and encoders. The lookups are compared by
 * display name through NameOf, which turns a null module into "none", so that a failed lookup can
 * stand in a table beside the others.
 */
#include "NativeProfile.h"
#include "ScriptedEncoder.h"

#include <host/media/ParamIDs.h>

namespace Ortiva {
namespace {

using namespace Testing;

using EncoderFactoryTest = RunningModule;

std::u16string NameOf(const InterfaceRef<RQ::IExporterModule>& inModule)
{
    return inModule ? inModule->GetDisplayName() : u"none";
}

TEST_F(EncoderFactoryTest, ListsTheModulesByNameAndFindsOneByBothItsCodes)
{
    std::u16string names;
    for (const auto& module : Encoders()->GetExporterModules())
        names += NameOf(module) + u';';
    // Joined into one text, so a wrong order fails as well as a missing module.
    EXPECT_EQ(names, u"FLV | F4V;H.264;QuickTime;TIFF;Windows Waveform;");

    EXPECT_EQ(NameOf(Encoders()->FindExporterModule(RQ::kFileTypeH264, RQ::kExporterClassKOV)), u"H.264");
    // The file type alone is not enough: the same type under another class finds nothing.
    EXPECT_EQ(NameOf(Encoders()->FindExporterModule(RQ::kFileTypeH264, RQ::kExporterClassHost)), u"none");
}

TEST_F(EncoderFactoryTest, FindsTheModuleOfANativeProfileAlsoUnderItsFormerNames)
{
    // Names match exactly, including case. Two former names lead to FLV | F4V, but a merely
    // similar one such as "QuickTime 7" leads nowhere.
    const std::pair<std::u16string, std::u16string> cases[] = {
        {u"H.264", u"H.264"},
        {u"h.264", u"none"},
        {u"", u"none"},
        {u"Old Vantrel Flash Video 8", u"FLV | F4V"},
        {u"FLV | F4V (H.264)", u"FLV | F4V"},
        {u"QuickTime", u"QuickTime"},
        {u"QuickTime 7", u"none"},
    };
    for (const auto& [written, expected] : cases) {
        const auto path = Wide(WriteNativeProfile("profile.vpr", written));
        EXPECT_EQ(NameOf(Encoders()->FindExporterModuleForPresetFile(path)), expected);
    }
    EXPECT_EQ(NameOf(Encoders()->FindExporterModuleForPresetFile(u"/no/such/file.vpr")), u"none");
}

TEST_F(EncoderFactoryTest, AFileThatDoesNotImportLeavesTheSequenceAlone)
{
    const auto earlier = MakeSource();
    // Starts with a value, so that a failed call that cleared or replaced it would show.
    auto sequence = earlier;
    EXPECT_TRUE(Failed(Encoders()->CreateSequenceForFile(Wide(WorkPath("missing.mp4")), sequence)));
    EXPECT_TRUE(sequence == earlier);
}

TEST_F(EncoderFactoryTest, MakesAnExporterWithThePresetsValues)
{
    const auto encoder = MakeEncoder(MakeSource(), RQ::kFileTypeQuickTime);
    // Set before the preset is made, so the new exporter can have 320 only from the preset.
    SV::SetParamValue(*Ask(encoder, &IEncoder::GetExportParamContainer), RQ::kParamVideoWidth, 320);
    const auto preset = Ask(encoder, &IEncoder::CreatePresetFromSettings);

    const auto exporter = Encoders()->CreateExporterForPreset(MakeSource(), preset);
    EXPECT_EQ(NameOf(exporter->Operation33()), u"QuickTime");
    EXPECT_EQ(SV::GetParamValue<std::int32_t>(*exporter->GetParamContainer(), RQ::kParamVideoWidth), 320);
}

TEST_F(EncoderFactoryTest, AnEncoderCannotExportWhatItsModuleCannotWrite)
{
    const auto encoder = MakeEncoder(MakeSource(), RQ::kFileTypeWave);
    // The module writes sound only: the request is dropped without an error, audio stays on, and
    // there is no output to preview.
    encoder->SetExportVideo(true, /*inNotify=*/true);
    EXPECT_FALSE(encoder->GetExportVideo());
    EXPECT_TRUE(encoder->GetExportAudio());
    EXPECT_FALSE(Ask(encoder, &IEncoder::GetOutputPreview));
}

} // namespace
} // namespace Ortiva
