/*
 * Tests ReadPresetFileHeader(), which picks three texts out of the first tag that mentions
 * "Header" in a file of little-endian UTF-16. Scan() writes the given bytes to a file and reads
 * them back through it, so the cases can be plain strings turned into bytes by
 * LittleEndianBytes(). The later tests place the tag across chunk borders, behind megabytes of
 * text, and in files that can't hold one.
 */
#include "PresetFileHeader.h"

#include "support/Host.h"

#include <gtest/gtest.h>

namespace Ortiva {
namespace {

using namespace Testing;

std::string LittleEndianBytes(std::u16string_view inText)
{
    std::string bytes;
    // The low byte goes first, so "B" (0x0042) becomes 42 00.
    for (const char16_t unit : inText)
        bytes.append({static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)});
    return bytes;
}

std::optional<PresetFileHeader> Scan(std::string_view inBytes)
{
    // The marker texts make a partial write visible: when the reader reports failure, the caller's
    // header must be unchanged.
    const PresetFileHeader untouched{u"1", u"2", u"3"};
    PresetFileHeader header = untouched;
    if (ReadPresetFileHeader(header, Wide(WriteFile(WorkPath("native.vpr"), inBytes))))
        return header;
    EXPECT_EQ(header, untouched);
    return std::nullopt;
}

TEST(NativePresetHeader, TheFirstTagThatMentionsHeaderGivesTheThreeTexts)
{
    // Two kinds of empty result differ here. PresetFileHeader{} means that a tag was found but
    // none of its attributes counted, while nullopt means that no complete tag was found.
    const std::pair<std::u16string_view, std::optional<PresetFileHeader>> cases[] = {
        {u"\uFEFF<?xml?><Header WriterFormatName=\"A\" Name=\"Bü\" Header Comments=\"C\"/>",
         {{u"A", u"Bü", u"C"}}},
        {uR"(<Header Name="B" WriterFormatName="A">)", {{u"A", u"B", u""}}},
        {uR"(<Header WriterFormatName="A">)", {{u"A", u"", u""}}},
        {uR"(<Other Name="x"> Header <HeaderV2 Name = "B"><Header Name="later">)", {{u"", u"B", u""}}},
        // Only the attribute of that name counts, not a longer name or a value that holds it.
        {uR"(<Header Writer2Name="f" Name="B">)", {{u"", u"B", u""}}},
        {uR"(<Header WriterFormatName="Name Brand" Name="B">)", {{u"Name Brand", u"B", u""}}},
        {uR"(<Header Name="x Header Comments=" Header Comments="C">)", {{u"", u"x Header Comments=", u"C"}}},
        {uR"(<Header WriterFormatName="A"Name="B" Names="C">)", {{u"A", u"B", u""}}},
        {uR"(<Header Comments="C" NameX="B">)", PresetFileHeader{}},
        {uR"(<Header Comments='see Name="Forged"' Name="Real">)", {{u"", u"Real", u""}}},
        {uR"(<Header Comments="see Name='Forged'" Name="Real">)", {{u"", u"Real", u""}}},
        // A ">" in a value does not end the tag; an apostrophe that opens no value, as in a comment, is text.
        {uR"(<Header Name="a > b" WriterFormatName="A">)", {{u"A", u"a > b", u""}}},
        {uR"(<Header Comments='a > b' Name="B">)", {{u"", u"B", u""}}},
        {uR"(<!-- it's --><Header Name="B">)", {{u"", u"B", u""}}},
        {uR"(<Header Name='single'>)", PresetFileHeader{}},
        {uR"(<Header Name="unterminated>)", std::nullopt},
        {uR"(<Header Name>)", PresetFileHeader{}},
        {uR"(<Header Name="B")", std::nullopt},
        {uR"(<header Name="B">)", std::nullopt},
        {u"", std::nullopt},
    };
    // The pointer difference is the index of the case, which identifies it in a failure message.
    for (const auto& each : cases)
        EXPECT_EQ(Scan(LittleEndianBytes(each.first)), each.second) << "case " << &each - cases;
}

TEST(NativePresetHeader, IsFoundWhereverTheChunksDivideIt)
{
    constexpr std::size_t kChunkCharacters = 1024;
    const std::u16string tag = uR"(<Header Name="B">)";
    // The tag has 17 characters, so the start runs from 1007, where the tag just fits before
    // position 1024, to 1024, where it begins right behind it. Every split in between is covered.
    for (std::size_t start = kChunkCharacters - tag.size(); start <= kChunkCharacters; ++start)
        EXPECT_EQ(Scan(LittleEndianBytes(std::u16string(start, u' ') + tag)),
                  (PresetFileHeader{u"", u"B", u""}));
}

TEST(NativePresetHeader, IsFoundAfterMegabytesOfTextAndOfAnUnfinishedTag)
{
    const std::u16string filler(2'000'000, u'x');

    // The first "<" opens a tag of two million characters without "Header". It must be passed over
    // up to its ">", and the real tag behind it still be found.
    EXPECT_EQ(Scan(LittleEndianBytes(filler + u'<' + filler + uR"(><Header Name="B">)")),
              (PresetFileHeader{u"", u"B", u""}));
}

TEST(NativePresetHeader, IsNotFoundInEightBitTextInHalfACharacterOrWithoutAFile)
{
    EXPECT_FALSE(Scan(R"(<Header Name="B">)"));
    // Seven characters take 14 bytes and the ">" adds only one, so the last character is half
    // there and the tag never closes.
    EXPECT_FALSE(Scan(LittleEndianBytes(u"<Header") + '>'));

    PresetFileHeader header;
    EXPECT_FALSE(ReadPresetFileHeader(header, Wide(WorkPath("missing"))));
    // A folder can't be read as a file and fails like a missing one.
    EXPECT_FALSE(ReadPresetFileHeader(header, Wide(WorkPath())));
}

} // namespace
} // namespace Ortiva
