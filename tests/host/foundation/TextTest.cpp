/*
 * Tests text conversion, case folding, number formatting and the localizer's default texts, with
 * attention to input that is malformed or incomplete.
 */
#include <host/foundation/Localizer.h>
#include <host/foundation/Strings.h>

#include <gtest/gtest.h>

namespace tzacore::utility {
namespace {

TEST(Strings, UTF8AndUTF16ConvertBothWays)
{
    EXPECT_EQ(UTF8to16("aé€🎬"), u"aé€🎬");
    EXPECT_EQ(UTF16to8(u"aé€🎬"), "aé€🎬");
    // A surrogate without its partner has no UTF-8 form and becomes the replacement character.
    EXPECT_EQ(UTF16to8(std::u16string(1, 0xD800) + u'a'), "\uFFFDa");
}

TEST(Strings, BytesThatAreNotUTF8SurviveAndNeverBecomeASeparator)
{
    // Among these are an overlong slash (C0 AF), an encoded surrogate and a value above U+10FFFF.
    // Decoding C0 AF loosely would produce a path separator.
    for (const std::string bytes :
         {"\xE9", "a\xC3", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xFF"}) {
        EXPECT_EQ(UTF16to8(UTF8to16(bytes)), bytes);
        EXPECT_EQ(UTF8to16(bytes).find(u'/'), std::u16string::npos);
    }
}

TEST(Strings, LetterCaseIsFoldedBeyondASCII)
{
    EXPECT_EQ(FoldCase(u"Ärger.MP4"), u"ärger.mp4");
    EXPECT_EQ(ToUpperCase(u"ärger"), u"ÄRGER");
}

TEST(Strings, NumbersKeepOnlyTheDecimalsThatTheyNeed)
{
    // The value is about 29.97003, so three decimals give 29.970 and the last zero is dropped.
    // 25.0 keeps its zero because at least one decimal is asked for.
    EXPECT_EQ(NumberToString(30000.0 / 1001, 1, 3), u"29.97");
    EXPECT_EQ(NumberToString(25.0, 1, 3), u"25.0");
    EXPECT_EQ(NumberToString(100.0, 0, 2), u"100");
    EXPECT_EQ(NumberToString(48000.0, 0, 0), u"48000");
    EXPECT_EQ(NumberToHexString(0xA007020B), u"A007020B");
}

TEST(Localizer, AnswersTheDefaultTextWithItsArgumentsAndLineBreaks)
{
    const auto& localizer = config::Localizer::Get();

    // The inserted @1 is not replaced again, ^n becomes a line break, and @2 stays because it has
    // no argument.
    EXPECT_EQ(localizer.GetString("$$$/a/b=@0x@1^na=@2", {u"@1", u"480"}), u"@1x480\na=@2");
    EXPECT_EQ(localizer.GetString("$$$/a/b"), u"$$$/a/b");
}

} // namespace
} // namespace tzacore::utility
