/*
 * Pins down tick times and their timecode text: exact frame rates, arithmetic at the limits, and
 * conversion in both directions. A Timecode built from a time, an audio rate and a display gives
 * the text, and StringToTime must lead from that text back to the same time. The tests share no
 * state, so their order does not matter.
 */
#include <host/foundation/Timecode.h>

#include <gtest/gtest.h>

namespace tzamediatypes {
namespace {

using ZUL::Timecode;

TEST(Time, NTSCRatesAreExactAlsoFromTheirShortValues)
{
    // 30000 frames at 30000/1001 frames a second last exactly 1001 seconds; a rate kept as a
    // rounded 29.97 would miss this.
    EXPECT_EQ(TickTime::FrameToTime(30000, kFrameRate_VideoNTSC), RatioTimeToTime(1001, 1));
    EXPECT_EQ(FrameRate(29.97), kFrameRate_VideoNTSC);
    EXPECT_EQ(FrameRate(23.976), kFrameRate_23976);
    EXPECT_EQ(FrameRate(30.0), kFrameRate_Video30);
    EXPECT_EQ(FrameRate(44100.0), kFrameRate_Audio44100);
    EXPECT_EQ(FrameRate(0.0), kFrameRate_Zero);
}

TEST(Time, ArithmeticSaturatesAndAnInvalidTimeStaysInvalid)
{
    EXPECT_EQ(kTime_Max + kTime_Max, kTime_Max);
    // The lower limit is the negative of kTime_Max, and a second subtraction stays on it instead
    // of wrapping round.
    EXPECT_EQ(kTime_Zero - kTime_Max - kTime_Max, kTime_Zero - kTime_Max);
    EXPECT_EQ(TickTime::SecondsToTime(1e300), kTime_Max);
    EXPECT_EQ(kTime_Invalid + kTime_Max, kTime_Invalid);
    EXPECT_EQ(kTime_Zero - kTime_Invalid, kTime_Invalid);
}

TEST(Timecode, TextGoesBothWaysForEveryDisplay)
{
    struct Case
    {
        TimeDisplay display;
        std::int64_t frame;
        std::u16string text;
    };
    // Drop-frame at 29.97 skips two labels each minute except every tenth, so frame 1800 reads ;02
    // and ten minutes hold 10 * 1800 - 9 * 2 = 17982 frames. At 59.94 four labels are skipped.
    const Case cases[] = {
        {TimeDisplay::k23976, 86'401, u"01:00:00:01"},
        {TimeDisplay::k24, 47, u"00:00:01:23"},
        {TimeDisplay::k25, 93'079, u"01:02:03:04"},
        {TimeDisplay::k25, -26, u"-00:00:01:01"},
        {TimeDisplay::k2997NonDrop, 1800, u"00:01:00:00"},
        {TimeDisplay::k2997Drop, 1799, u"00;00;59;29"},
        {TimeDisplay::k2997Drop, 1800, u"00;01;00;02"},
        {TimeDisplay::k2997Drop, 17'982, u"00;10;00;00"},
        {TimeDisplay::k2997Drop, 107'892, u"01;00;00;00"},
        {TimeDisplay::k30, 30, u"00:00:01:00"},
        {TimeDisplay::k50, 99, u"00:00:01:49"},
        {TimeDisplay::k5994Drop, 3600, u"00;01;00;04"},
        {TimeDisplay::k5994Drop, 215'784, u"01;00;00;00"},
        {TimeDisplay::k5994NonDrop, 3600, u"00:01:00:00"},
        {TimeDisplay::k60, 5'400'000, u"25:00:00:00"},
        {TimeDisplay::kFrames, 1234, u"1234"},
        {TimeDisplay::kMilliseconds, 61'005, u"00:01:01:005"},
        {TimeDisplay::kAudioSamples, 48'007, u"00:00:01:00007"},
    };
    for (const auto& [display, frame, text] : cases) {
        const TickTime time =
            TickTime::FrameToTime(frame, GetFrameRateForTimeDisplay(display, kFrameRate_Audio48000));
        EXPECT_EQ(Timecode(time, kFrameRate_Audio48000, display).GetString(), text);
        EXPECT_EQ(Timecode::StringToTime(text, kFrameRate_Audio48000, display), time) << frame;
    }
}

TEST(Timecode, EveryDropFrameLabelOfElevenMinutesNamesItsOwnFrame)
{
    // Eleven drop-frame minutes hold 17982 + 1800 = 19782 frames, so 19800 also covers the label
    // jump at minute eleven.
    for (std::int64_t frame = 0; frame < 11 * 1800; ++frame) {
        const TickTime time = TickTime::FrameToTime(frame, kFrameRate_VideoNTSC);
        const auto text = Timecode(time, {}, TimeDisplay::k2997Drop).GetString();
        ASSERT_EQ(Timecode::StringToTime(text, {}, TimeDisplay::k2997Drop), time) << frame;
    }
}

TEST(Timecode, TextThatIsNoTimeIsRefused)
{
    // The long number still fits std::int64_t as hours, but no longer once it is turned into
    // seconds.
    for (const auto* text : {u"", u"noon", u"1::2", u"1:2:3:4:5", u"9223372036854775807:00:00:00", u"1:-2"})
        EXPECT_FALSE(Timecode::StringToTime(text, {}, TimeDisplay::k25));
}

} // namespace
} // namespace tzamediatypes
