/*
 * Checks what a preset object keeps when it is written to a file, read back, read from an empty
 * source or cloned. Most tests start from MakeFullPreset, whose values differ from one another so
 * that a mix-up shows. They pass it through WriteAndRead, which restarts the library in between so
 * that the values really come from the file, and compare the results with ValuesOf. The ID and the
 * name key are compared separately, because cloning and localization change them.
 */
#include "PresetFixture.h"

#include "support/DescribedMedia.h"
#include "support/Encoding.h"

#include <ortiva/MediaHelpers.h>

#include <host/foundation/ClassFactory.h>
#include <host/media/EventService.h>
#include <host/project/XMLFile.h>

namespace Ortiva {
namespace {

constexpr std::u16string_view kParam = u"Level";

std::optional<std::int32_t> LevelIn(const SV::ParamContainerRef& inParams)
{
    // A missing container gives nullopt, so ValuesOf also tells a preset without a container from
    // one whose container holds a level.
    return inParams ? SV::GetParamValue<std::int32_t>(*inParams, kParam) : std::nullopt;
}

/// Everything but the ID and the name key.
auto ValuesOf(const IPreset& inPreset)
{
    return std::tuple(
        inPreset.GetPresetName(), inPreset.GetPresetComments(), inPreset.GetPresetUserComments(),
        inPreset.GetExporterName(), inPreset.GetExporterClassID(), inPreset.GetExporterFileType(),
        LevelIn(inPreset.GetExportParamContainer()), LevelIn(inPreset.GetFilterParamContainer()),
        LevelIn(inPreset.GetPostProcParamContainer()), inPreset.GetCropState(), inPreset.GetCropType(),
        inPreset.GetCropRect(), inPreset.GetDeinterlaceState(), inPreset.GetDoAudio(), inPreset.GetDoVideo(),
        inPreset.GetDoEmulation(), inPreset.GetUseMaximumRenderQuality(), inPreset.GetUsePreview(),
        inPreset.GetUseFrameBlending(), inPreset.GetExportXMPOptionKey());
}

class PresetObject : public PresetFixture
{
protected:
    InterfaceRef<Preset> MakeFullPreset() const
    {
        // Spaces at both ends, quotes, markup characters, letters outside ASCII and a character
        // that takes two UTF-16 units: text that an XML file keeps only if it is escaped and
        // encoded correctly.
        const auto preset = MakePreset(" \"Größe\" <1> & 😀 ", mH264);
        preset->SetPresetComments(u"two\r\nlines\t");
        // Has the look of a localization key, yet has to come back as typed: the user's comments
        // are not resolved.
        preset->SetPresetUserComments(u"$$$/not/localized=Mine");
        preset->SetExporterName(u"H.264");
        // The three containers hold the same parameter with the values 1, 2 and 3, so containers
        // that changed places in the file would be noticed.
        preset->SetExportParamContainer(MakeParams({{kParam, 1}}));
        preset->SetFilterParamContainer(MakeParams({{kParam, 2}}));
        preset->SetPostProcParamContainer(MakeParams({{kParam, 3}}));
        preset->SetCropType(2);
        // Four different numbers, one of them negative, show up swapped sides and a lost sign.
        preset->SetCropRect({1, -2, 3, 4});
        preset->SetExportXMPOptionKey(5);
        return preset;
    }

    InterfaceRef<IPreset> WriteAndRead(const InterfaceRef<IPreset>& inPreset) const
    {
        EXPECT_EQ(FileBasedPresetHandler::WritePresetToFile(inPreset, Wide(mFile)), kResultOK);
        // Without this the library could answer the read with the preset it remembers from the
        // write, and the file would go untested.
        Restart();
        return Read(mFile);
    }

    // Each WriteAndRead of a test replaces this file.
    const fs::path mFile = WorkPath("preset.epr");
};

TEST_F(PresetObject, EveryValueSurvivesAFileAndEachSwitchIsStoredByItself)
{
    // Each switch is paired with the opposite of its value in MakeFullPreset. Changing one at a
    // time reveals two switches stored under each other's key, which changing them all together
    // could hide.
    const std::pair<void (Preset::*)(bool), bool> switches[] = {
        {&Preset::SetCropState, true},    {&Preset::SetDeinterlaceState, true},
        {&Preset::SetDoAudio, false},     {&Preset::SetDoVideo, false},
        {&Preset::SetDoEmulation, false}, {&Preset::SetUseMaximumRenderQuality, true},
        {&Preset::SetUsePreview, true},   {&Preset::SetUseFrameBlending, true},
    };
    for (const auto& [set, value] : switches) {
        const auto preset = MakeFullPreset();
        (*preset.*set)(value);
        // Guards the table: a value equal to the one already set would make the pass prove
        // nothing.
        ASSERT_NE(ValuesOf(*preset), ValuesOf(*MakeFullPreset()));

        const auto read = WriteAndRead(preset);

        // A different object shows that the preset was read and not remembered.
        ASSERT_NE(read, preset);
        EXPECT_EQ(ValuesOf(*read), ValuesOf(*preset));
        EXPECT_EQ(read->GetPresetID(), preset->GetPresetID());
    }
}

TEST_F(PresetObject, WritesItsKeysInTheOrderOfTheFileFormat)
{
    WriteAndRead(MakeFullPreset());

    const std::string text = ReadFile(mFile);
    std::size_t position = 0;
    for (const std::string key : {"PresetName",
                                  "PresetComments",
                                  "PresetUserComments",
                                  "ExporterName",
                                  "ExporterClassID",
                                  "ExporterFileType",
                                  "ExportParamContainer",
                                  "FilterParamContainer",
                                  "PostProcParamContainer",
                                  "PresetID",
                                  "DoAudio",
                                  "DoVideo",
                                  "DoEmulation",
                                  "ExportXMPOptionKey",
                                  "StandardFilters",
                                  "CropState",
                                  "CropRect",
                                  "CropType",
                                  "DeinterlaceState",
                                  "UseMaximumRenderQuality",
                                  "UsePreview",
                                  "UseFrameBlending"}) {
        // The search goes on from the last hit, so a key that stands too early in the file is not
        // found and ends in npos. The leading bracket keeps closing tags and plain text from
        // matching.
        position = text.find('<' + key, position);
        ASSERT_NE(position, std::string::npos) << key;
    }
}

TEST_F(PresetObject, LeavesOutTheContainersThatItWasToldNotToWrite)
{
    for (const bool filter : {false, true}) {
        const auto preset = MakeFullPreset();
        // The first argument governs the filter container, the second the post-processing one.
        // With false and true, only the latter is written; the export container is written either
        // way.
        preset->SetWriteParamContainers(filter, !filter);

        // Writes a clone, so the choice also has to survive Clone().
        const auto read = WriteAndRead(preset->Clone());

        EXPECT_TRUE(read->GetExportParamContainer());
        EXPECT_EQ(read->GetFilterParamContainer() != nullptr, filter);
        EXPECT_EQ(read->GetPostProcParamContainer() != nullptr, !filter);
    }
}

TEST_F(PresetObject, MissingKeysKeepTheirValuesExceptTheContainersAndTheXMPOptions)
{
    const auto preset = MakeFullPreset();
    const auto expected = MakeFullPreset();
    expected->SetExportParamContainer(nullptr);
    expected->SetFilterParamContainer(nullptr);
    expected->SetPostProcParamContainer(nullptr);
    // MakeFullPreset sets 5; reading without the key replaces it with 10 and does not leave the 5.
    expected->SetExportXMPOptionKey(10);

    // The reader was never given a file, so it offers none of the keys.
    preset->Read(1, ZUL::RequireInstance<CV::IXMLFileReader>(CV::kXMLFileReaderClassID)->GetRootReader());

    EXPECT_EQ(ValuesOf(*preset), ValuesOf(*expected));
}

TEST_F(PresetObject, OnlyAStoredLocalizationKeyGivesTheUsersTextAndANameKeyForAllLanguages)
{
    // An empty view marks the cases whose name key has to be the preset's ID, which differs from
    // preset to preset and cannot stand in the table.
    constexpr std::u16string_view kThePresetID;
    // A key that counts starts with "$$$/" and has at least two non-empty parts without spaces
    // before the first equals sign. The text after that sign is shown, so "($$$/KOV/Web=Web =
    // small)" shows "Web = small". With matching brackets or quotes around it the name key is that
    // text too; without them it is the whole stored string. Text that does not fit the pattern is
    // shown unchanged, and its name key is the preset's ID.
    const struct
    {
        std::u16string stored;
        std::u16string_view shown;
        std::u16string_view nameKey;
    } cases[] = {
        {u"(a=b)", u"(a=b)", kThePresetID},
        {u"($$$/KOV/Web=Web = small)", u"Web = small", u"Web = small"},
        {u"'$$$/KOV/Web=Web'", u"Web", u"Web"},
        {u"\"$$$/KOV/Web=Web\"", u"Web", u"Web"},
        {u"$$$/KOV/Web=Web", u"Web", u"$$$/KOV/Web=Web"},
        {u"$$$/KOV/Presets/Web=Web", u"Web", u"$$$/KOV/Presets/Web=Web"},
        {u"$$$/KOV/Web=", u"", kThePresetID},
        {u"($$$/KOV/Web=Cost $$$)", u"", u"Cost $$$"},
        // Texts of a user's own, "$$$" in them or not.
        {u"Budget $$$ cut", u"Budget $$$ cut", kThePresetID},
        {u"Price = $$$", u"Price = $$$", kThePresetID},
        {u"($$$/KOV/Web=Web'", u"($$$/KOV/Web=Web'", kThePresetID},
        {u"($$$unresolved=Web)", u"($$$unresolved=Web)", kThePresetID},
        {u"$$$/KOV/Web", u"$$$/KOV/Web", kThePresetID},
        {u"$$$/Web=Web", u"$$$/Web=Web", kThePresetID},
        {u"$$$/KOV/My Web=Web", u"$$$/KOV/My Web=Web", kThePresetID},
        {u"$$$//Web=Web", u"$$$//Web=Web", kThePresetID},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(&each - cases);
        const auto preset = MakePreset("", mH264);
        preset->SetPresetName(each.stored);
        preset->SetPresetComments(each.stored);

        const auto read = WriteAndRead(preset);

        EXPECT_EQ(read->GetPresetName(), each.shown);
        EXPECT_EQ(read->GetPresetComments(), each.shown);
        EXPECT_EQ(read->GetPresetNameKey(),
                  each.nameKey.empty() ? preset->GetPresetID().AsString() : each.nameKey);
    }
}

TEST_F(PresetObject, AUserPresetsNameWithDollarSignsReachesTheJobReportAsTyped)
{
    // Called once before and once after the restart, so that no encoder is carried from one run of
    // the library into the next.
    const auto makeEncoder = [] {
        InterfaceRef<CV::ISequence> source;
        CreateSequenceFromMediaInfo(ZUL::MakeComponent<DescribedMediaInfo>(DescribeMovie(1, 1)), {}, source);
        return MakeEncoder(source);
    };
    {
        // The inner scope lets go of the handler and the preset before the library stops.
        FileBasedPresetHandler handler(Wide(mUser));
        const auto preset = Ask(makeEncoder(), &IEncoder::CreatePresetFromSettings);
        ASSERT_EQ(handler.SaveAsUserPreset(preset, u"Budget $$$ cut", u"", /*inOverwrite=*/false), kResultOK);
    }
    Restart();
    const PresetList listed = FileBasedPresetHandler(Wide(mUser)).GetUserPresets(mH264);
    ASSERT_THAT(Names(listed), ElementsAre("Budget $$$ cut"));

    const auto encoder = makeEncoder();
    // Has to come before the report, which takes the preset's name from what was applied.
    ASSERT_EQ(encoder->ApplyPreset(listed[0]), kResultOK);
    encoder->ReportEncodeJob(kClientNameKOV, u"");
    // A missing log file becomes an empty text and fails the match instead of raising.
    EXPECT_THAT(RQ::GetEventLogFile().Read().value_or(""), testing::HasSubstr("PresetName=Budget $$$ cut\n"));
}

TEST_F(PresetObject, ACloneHasANewIDAndContainersOfItsOwn)
{
    const auto source = WriteAndRead(MakeFullPreset());

    const auto clone = source->Clone();

    EXPECT_EQ(ValuesOf(*clone), ValuesOf(*source));
    EXPECT_NE(clone->GetPresetID(), source->GetPresetID());
    // The clone's own ID is new, but its name key still leads back to the preset that it was made
    // from.
    EXPECT_EQ(clone->GetPresetNameKey(), source->GetPresetID().AsString());
    for (const auto& params : {clone->GetExportParamContainer(), clone->GetFilterParamContainer(),
                               clone->GetPostProcParamContainer()})
        ASSERT_TRUE(SV::SetParamValue(*params, kParam, 9));
    // Writing 9 into the clone's containers has left 1, 2 and 3 in the source, so the two share no
    // container.
    EXPECT_EQ(ValuesOf(*source), ValuesOf(*MakeFullPreset()));

    // A source that was never read from a file passes no key on: the clone falls back to its own
    // ID.
    const auto neverRead = MakePreset("", mH264)->Clone();
    EXPECT_EQ(neverRead->GetPresetNameKey(), neverRead->GetPresetID().AsString());
}

} // namespace
} // namespace Ortiva
