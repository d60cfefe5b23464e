/*
 * Checks how an exporter arrives at its output settings from the source, its parameter container,
 * edits and profile files. Query reads the resulting settings, Bars supplies a source of a chosen
 * size and pixel shape, and WriteProfile stores a profile for loading. Parameters are requests: a
 * value that a codec cannot use is replaced, and OnParamChanged writes the value really used back
 * into the container and lists it. A query gives the corrected values even before that.
 */
#include "MediaHost.h"

#include <host/media/ParamIDs.h>
#include <host/media/PluginSupport.h>

namespace {

using namespace Testing;
using namespace tzamediatypes;
using namespace RQ;
using SV::GetParamValue;
using SV::SetParamValue;
using ZUL::kResultOK;

class ExporterSettings : public MediaHost
{
protected:
    static OutputSettings Query(const IExporter& inExporter, ExportStreams inStreams = {})
    {
        // Starts from default settings each time, so nothing from an earlier query can be mistaken
        // for an answer.
        OutputSettings settings;
        EXPECT_EQ(inExporter.QueryOutputSettings(inStreams, 0, settings), kResultOK);
        return settings;
    }

    static Imported Bars(std::int32_t inWidth, std::int32_t inHeight, PixelAspectRatio inAspect = {})
    {
        return ImportBars(u"1",
                          {kFrameRate_VideoNTSC, kFrameRate_Audio44100, {0, 0, inWidth, inHeight}, inAspect});
    }

    static std::u16string WriteProfile(std::u16string_view inText)
    {
        // Writes each unit low byte first and without a byte-order mark. The file name is fixed,
        // so a second call replaces the profile.
        std::string bytes;
        for (const char16_t unit : inText)
            bytes += {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
        return Wide(WriteFile(WorkPath("profile.vpr"), bytes));
    }
};

TEST_F(ExporterSettings, FollowTheSourceAsFarAsTheCodecAllows)
{
    const OutputSettings movie = Query(*MakeExporter(Bars(720, 480, {40, 33}), "out.mov"));
    EXPECT_EQ(movie.width, 720u);
    EXPECT_EQ(movie.height, 480u);
    EXPECT_EQ(movie.pixelAspectRatio, PixelAspectRatio(40, 33));
    EXPECT_EQ(movie.frameRate, kFrameRate_VideoNTSC);
    EXPECT_EQ(movie.sampleRate, 44100);

    // H.264 video with halved colour planes needs even sizes, whereas TIFF keeps the odd width.
    EXPECT_EQ(Query(*MakeExporter(Bars(65, 49), "out.mp4")).width % 2, 0u);
    EXPECT_EQ(Query(*MakeExporter(Bars(65, 49), "out.tif")).width, 65u);
}

TEST_F(ExporterSettings, TheAspectCodeDecidesTheShapeOfH264Pixels)
{
    struct Case
    {
        ZUL::ParamRect source;
        PixelAspectRatio sourceAspect;
        std::int32_t code, width, height;
        PixelAspectRatio expected;
    };
    // In the rows with code 0 or 99 the source's pixel shape is kept if the frame has the source's
    // proportions, and pixels are square otherwise: 360x240 is half of 720x480 and stays 40:33,
    // but 640x480 has other proportions. Codes 1, 2 and 3 give a fixed shape whatever the source
    // is.
    const Case cases[] = {
        {{0, 0, 720, 480}, {40, 33}, 0, 720, 480, {40, 33}},
        {{0, 0, 720, 480}, {40, 33}, 99, 360, 240, {40, 33}},
        {{0, 0, 720, 480}, {10, 11}, 0, 640, 480, {1, 1}},
        {{0, 0, 1440, 1080}, {4, 3}, 0, 1280, 720, {1, 1}},
        {{0, 0, 1920, 1080}, {1, 1}, 0, 640, 480, {1, 1}},
        {{0, 0, 720, 480}, {40, 33}, 1, 720, 480, {1, 1}},
        {{0, 0, 1920, 1080}, {1, 1}, 2, 720, 576, {768, 702}},
        {{0, 0, 1920, 1080}, {1, 1}, 3, 1440, 1080, {4, 3}},
    };
    for (const Case& test : cases) {
        const auto exporter =
            MakeExporter(Bars(test.source.right, test.source.bottom, test.sourceAspect), "a.mp4");
        SetParamValue(*exporter->GetParamContainer(), kParamVideoAspect, test.code);
        SetParamValue(*exporter->GetParamContainer(), kParamVideoWidth, test.width);
        SetParamValue(*exporter->GetParamContainer(), kParamVideoHeight, test.height);
        // Comparing the quotients lets the same ratio match in other terms, such as 768:702 and
        // 128:117. The number printed on failure is the index of the row.
        EXPECT_EQ(Query(*exporter).pixelAspectRatio.ToDouble(), test.expected.ToDouble()) << &test - cases;
    }
}

TEST_F(ExporterSettings, ValuesAreCopiedInUnlessTheyAreMissingMistypedOrOutOfRange)
{
    // The stills module has an aspect of another type than H.264, and no audio.
    const SV::ParamContainerRef values = MakeExporter(Bars(320, 240, {2, 1}), "a.tif")->GetParamContainer();
    // These three values have the right type but lie out of range, so the height, rate and field
    // type of the second exporter must survive.
    SetParamValue(*values, kParamVideoHeight, -1);
    SetParamValue(*values, kParamVideoFPS, std::int64_t{0});
    SetParamValue(*values, kParamVideoFieldType, 7);
    const auto exporter = MakeExporter(Bars(64, 48), "a.mp4");
    // Kept to show that SetParamContainer gives the exporter other storage: a container handed out
    // before still holds its width of 64.
    const SV::ParamContainerRef earlier = exporter->GetParamContainer();

    exporter->SetParamContainer(values);
    // Null is ignored and does not reset the values just taken over.
    exporter->SetParamContainer(nullptr);
    // Changed after the copy, so the exporter must still report 320.
    SetParamValue(*values, kParamVideoWidth, 100);

    const OutputSettings settings = Query(*exporter);
    EXPECT_EQ(settings.width, 320u);
    EXPECT_EQ(settings.height, 48u);
    EXPECT_EQ(settings.frameRate, kFrameRate_VideoNTSC);
    EXPECT_EQ(settings.fieldType, FieldType::kProgressive);
    EXPECT_EQ(settings.pixelAspectRatio, kPixelAspectRatio_Square);
    EXPECT_EQ(settings.sampleRate, 44100);
    EXPECT_EQ(GetParamValue<std::int32_t>(*earlier, kParamVideoWidth), 64);
}

TEST_F(ExporterSettings, AnImpossibleEditIsCorrectedAndListed)
{
    const auto exporter = MakeExporter(Bars(64, 48), "a.mp4");
    const SV::ParamContainerRef params = exporter->GetParamContainer();

    SetParamValue(*params, kParamVideoQuality, 99);
    EXPECT_TRUE(exporter->OnParamChanged({}, kExporterMultiGroup, kParamVideoQuality));
    ASSERT_EQ(exporter->GetChangedParams().size(), 1u);
    EXPECT_EQ(exporter->GetChangedParams()[0]->GetName(), kParamVideoQuality);
    // An impossible quality goes back to 23, the value a new exporter has; it is not clamped to
    // the nearest limit.
    EXPECT_EQ(GetParamValue<std::int32_t>(*params, kParamVideoQuality), 23);

    SetParamValue(*params, kParamVideoQuality, 30);
    EXPECT_FALSE(exporter->OnParamChanged({}, kExporterMultiGroup, kParamVideoQuality));
    // The list describes the latest call alone, so an accepted edit empties it.
    EXPECT_TRUE(exporter->GetChangedParams().empty());
}

TEST_F(ExporterSettings, ASizeOrRateThatTheCodecRoundsIsCorrectedToWhatIsWritten)
{
    // Progressive sizes go down to an even number but not below 2, so 65x49 becomes 64x48 and 1x1
    // becomes 2x2. Interlaced heights go down to a multiple of 4, so 47 becomes 44. A rate of
    // 44000 moves to 44100, which AAC supports.
    const struct
    {
        FieldType fields;
        std::int32_t width, height, sampleRate;
        std::int32_t writtenWidth, writtenHeight, writtenRate;
    } cases[] = {
        {FieldType::kProgressive, 1, 1, 44100, 2, 2, 44100},
        {FieldType::kProgressive, 65, 49, 44000, 64, 48, 44100},
        {FieldType::kUpperFirst, 64, 47, 48000, 64, 44, 48000},
        {FieldType::kProgressive, 64, 48, 48000, 64, 48, 48000},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(&each - cases);
        const auto exporter = MakeExporter(Bars(64, 48), "a.mp4");
        const SV::ParamContainerRef params = exporter->GetParamContainer();
        // The container holds the SDK's field numbering, so the enum value has to be converted
        // first.
        SetParamValue(*params, kParamVideoFieldType, CVToSDKFieldType(each.fields));
        SetParamValue(*params, kParamVideoWidth, each.width);
        SetParamValue(*params, kParamVideoHeight, each.height);
        SetParamValue(*params, kParamAudioSampleRate, each.sampleRate);
        // Taken before the correction, to be compared with the query after it: correcting the
        // parameters must not change what is written.
        const OutputSettings asked = Query(*exporter);

        const bool isRounded = std::tuple(each.width, each.height, each.sampleRate) !=
                               std::tuple(each.writtenWidth, each.writtenHeight, each.writtenRate);
        // The edit names the width, yet the height and the sample rate are corrected in the same
        // call.
        EXPECT_EQ(exporter->OnParamChanged({}, kExporterMultiGroup, kParamVideoWidth), isRounded);
        EXPECT_EQ(GetParamValue<std::int32_t>(*params, kParamVideoWidth), each.writtenWidth);
        EXPECT_EQ(GetParamValue<std::int32_t>(*params, kParamVideoHeight), each.writtenHeight);
        EXPECT_EQ(GetParamValue<std::int32_t>(*params, kParamAudioSampleRate), each.writtenRate);
        const OutputSettings settings = Query(*exporter);
        EXPECT_EQ(std::tuple(settings.width, settings.height, settings.sampleRate),
                  std::tuple(asked.width, asked.height, asked.sampleRate));
    }

    // Their codecs take any size and rate.
    const auto stills = MakeExporter(Bars(64, 48), "a.tif");
    SetParamValue(*stills->GetParamContainer(), kParamVideoWidth, 1);
    EXPECT_FALSE(stills->OnParamChanged({}, kExporterMultiGroup, kParamVideoWidth));
    const auto wave = MakeExporter(Bars(64, 48), "a.wav");
    SetParamValue(*wave->GetParamContainer(), kParamAudioSampleRate, 44000);
    EXPECT_FALSE(wave->OnParamChanged({}, kExporterMultiGroup, kParamAudioSampleRate));
    EXPECT_EQ(Query(*wave).sampleRate, 44000);
}

TEST_F(ExporterSettings, AQueryLeavesAloneWhatItHasNoAnswerFor)
{
    const auto exporter = MakeExporter(Bars(64, 48), "a.mp4");
    // Values that no export of this source would give, so a field that was left alone can be
    // recognised.
    OutputSettings settings{.width = 7, .frameRate = kFrameRate_Film24};

    EXPECT_EQ(exporter->QueryOutputSettings({}, 0xFFFFFFFF, settings), ZUL::kResultInvalidArgument);
    EXPECT_EQ(settings.width, 7u);

    EXPECT_EQ(exporter->QueryOutputSettings({.video = false}, 0, settings), kResultOK);
    // With video switched off the width is set to 0 as the sign of no video, while the frame rate
    // keeps the caller's value.
    EXPECT_EQ(settings.width, 0u);
    EXPECT_EQ(settings.frameRate, kFrameRate_Film24);
}

TEST_F(ExporterSettings, TheSummaryTellsOfTheStreamsThatAreWritten)
{
    const ExportSummary movie = MakeExporter(Bars(64, 48), "a.mp4")->GenerateSummary({});
    EXPECT_EQ(movie.video, u"H.264, 64x48 (1.0), 29.97 fps");
    EXPECT_EQ(movie.audio, u"AAC, 44100 Hz, 2 ch");
    EXPECT_EQ(movie.bitrate, u"Video quality 23, Audio 128 kbit/s");

    const ExportSummary sound = MakeExporter(Bars(64, 48), "a.wav")->GenerateSummary({});
    EXPECT_EQ(sound.video, u"");
    // Uncompressed sound: 44100 samples * 16 bits * 2 channels = 1411200 bits a second.
    EXPECT_EQ(sound.bitrate, u"Audio 1411 kbit/s");
}

TEST_F(ExporterSettings, ANativeProfileSetsTheValuesThatItHolds)
{
    const auto exporter = MakeExporter(Bars(64, 48), "a.mov");
    // The text is deliberately not well-formed XML: it has no single root, a bare word among the
    // attributes, and a last element that is cut off. ID and Value may come in either order. The
    // rate is in ticks per frame, and 25 frames of 10160640000 ticks make one second of
    // 254016000000.
    const std::u16string profile = WriteProfile(uR"(
        <Header WriterFormatName="QuickTime" Name="Größe" Header Comments="c"/>
        <Param ID="VNTLVideoWidth" Value="320"/> <Param ID="VNTLVideoAspect" Value="10,11"/>
        <Param Value="10160640000" ID="VNTLVideoFPS"/> <Param ID="VNTLVideoHeight" Value="tall"/>
        <Param ID="Unknown" Value="1"/> <Param ID="VNTLVideoQuality)");

    ExportStreams streams;
    ASSERT_EQ(exporter->LoadParamsFromFile(profile, streams), kResultOK);

    EXPECT_TRUE(streams.video);
    // The profile holds video parameters and none for audio, and the streams report just that.
    EXPECT_FALSE(streams.audio);
    const OutputSettings settings = Query(*exporter);
    EXPECT_EQ(settings.width, 320u);
    // "tall" is not a number, so the height stays that of the source.
    EXPECT_EQ(settings.height, 48u);
    EXPECT_EQ(settings.pixelAspectRatio, kPixelAspectRatio_DVNTSC);
    EXPECT_EQ(settings.frameRate, kFrameRate_VideoPAL);

    // Text without any parameters is told apart from a file that cannot be read, and after both
    // failures the width loaded before is still in place.
    EXPECT_EQ(exporter->LoadParamsFromFile(WriteProfile(u"no profile"), streams), kExporterSDKError);
    EXPECT_EQ(exporter->LoadParamsFromFile(Wide(WorkPath("missing.vpr")), streams), ZUL::kResultReadFailed);
    EXPECT_EQ(Query(*exporter).width, 320u);
}

} // namespace
