/*
 * Exports an editor's cue points to XML and imports XML back, checking the result code, the list
 * handed back and what the editor and sequence then hold. The fixture points both directions at
 * one file, filled by an export or from nested tags. Its imported list starts with a placeholder
 * entry, so a failure that leaves the list alone can be told from one that empties it.
 */
#include "CuePointTest.h"

#include "support/FullDisk.h"
#include "support/Host.h"

namespace Ortiva {
namespace {

using namespace Testing;
using namespace std::string_literals;
using testing::ElementsAre;
using testing::IsEmpty;

const std::string kPrologue = "\xEF\xBB\xBF<?xml version='1.0' encoding='UTF-8' ?>";

std::string Tag(const std::string& inName, const std::string& inContent)
{
    // The content goes in unescaped so that tags can nest; text holding & or < must arrive
    // escaped.
    return "<" + inName + ">" + inContent + "</" + inName + ">";
}

std::string Cue(const std::string& inName, const std::string& inTime, const std::string& inMore = "")
{
    return Tag("CuePoint", Tag("Time", inTime) + Tag("Type", "event") + Tag("Name", inName) + inMore);
}

class CuePointFiles : public CuePointTest
{
protected:
    Result Export() { return mEditor->ExportCuePoints(Wide(mPath)); }
    Result Import(bool inApply) { return mEditor->ImportCuePoints(Wide(mPath), mImported, inApply); }
    void WriteCuePoints(const std::string& inContent)
    {
        WriteFile(mPath, Tag("FLVCoreCuePoints", inContent));
    }

    const std::filesystem::path mPath = WorkPath("cue pöints.xml");
    CuePointList mImported{{.name = u"untouched"}};
};

// Time order wins over the order of adding. 1.0004 s is 1000.4 ms and goes down to 1000, while
// 1.0005 s is 1000.5 ms and goes up to 1001.
TEST_F(CuePointFiles, AreWrittenInTimeOrderToTheNearestMillisecond)
{
    ASSERT_EQ(Export(), kResultOK);
    EXPECT_EQ(ReadFile(mPath), kPrologue + "<FLVCoreCuePoints/>");

    Add({u"b", Seconds(1.0005), CuePointType::kNavigation, {{u"k", u"v"}}});
    Add(u"a", 1.0004);
    ASSERT_EQ(Export(), kResultOK);
    EXPECT_EQ(ReadFile(mPath),
              kPrologue + "<FLVCoreCuePoints>"
                          "<CuePoint><Time>1000</Time><Type>event</Type><Name>a</Name></CuePoint>"
                          "<CuePoint><Time>1001</Time><Type>navigation</Type><Name>b</Name><Parameters>"
                          "<Parameter><Name>k</Name><Value>v</Value></Parameter>"
                          "</Parameters></CuePoint>"
                          "</FLVCoreCuePoints>");
}

TEST_F(CuePointFiles, KeepEveryTextThatXMLCanHold)
{
    // An XML parser turns a raw carriage return into a line feed, so the export has to write it as
    // a character reference for it to survive. Repeated and empty parameter names are kept too.
    CuePoint cuePoint = Add({u" <\"Größe\"> & ]]> 🎬\r\n\t",
                             Seconds(2),
                             CuePointType::kNavigation,
                             {{u"same", u"a\rb"}, {u"same", u""}, {u"", u" "}}});
    ASSERT_EQ(Export(), kResultOK);
    ASSERT_EQ(Import(/*inApply=*/false), kResultOK);
    cuePoint.id = {};
    EXPECT_THAT(mImported, ElementsAre(cuePoint));
}

TEST_F(CuePointFiles, AreNotWrittenWhereTheyCouldNotBeReadBack)
{
    WriteFile(mPath, "earlier");
    const CuePoint first = Add(u"first", 1);
    CuePoint moved = Add(u"moved", 2);

    // Times that round to the millisecond of first clash with it: 1.0004 s and 0.9996 s both
    // become 1000. One tick before zero counts as before the start, though it would round to 0.
    const std::pair<TickTime, Result> kRefused[] = {
        {Seconds(-1), kResultCuePointBeforeStart},   {TickTime::TicksToTime(-1), kResultCuePointBeforeStart},
        {kTime_Invalid, kResultCuePointBeforeStart}, {Seconds(1), kResultCuePointTimeTaken},
        {Seconds(1.0004), kResultCuePointTimeTaken}, {Seconds(0.9996), kResultCuePointTimeTaken},
    };
    for (const auto& [time, result] : kRefused) {
        moved.time = time;
        ASSERT_EQ(mEditor->ModifyCuePoint(moved.id, moved), kResultOK);
        EXPECT_EQ(Export(), result) << time.GetTicks();
    }
    EXPECT_EQ(ReadFile(mPath), "earlier");

    moved.time = Seconds(1.0005);
    mEditor->ModifyCuePoint(moved.id, moved);
    ASSERT_EQ(Export(), kResultOK);
    ASSERT_EQ(Import(/*inApply=*/true), kResultOK);
    EXPECT_EQ(NamesOf(mImported), NamesOf({first, moved}));
    EXPECT_EQ(mImported.at(1).time, Seconds(1.001));
}

TEST_F(CuePointFiles, AFailedExportIsReportedAndLeavesTheEarlierFile)
{
    WriteFile(mPath, "earlier");
    const Guid id = Add(u"a", 1).id;
    {
        // The prologue alone takes 42 bytes, so a limit of 16 cuts the write short. The braces end
        // the limit before the exports below.
        const FullDisk fullDisk(/*inLargestFile=*/16);
        EXPECT_EQ(Export(), kResultFileOpenFailed);
    }
    EXPECT_EQ(mEditor->ExportCuePoints(Wide(WorkPath("missing/cues.xml"))), kResultFileOpenFailed);
    EXPECT_EQ(mEditor->ExportCuePoints(u""), kResultOK);

    // XML 1.0 cannot hold a bell or a null character, not even as a reference. The s suffix keeps
    // the text after the null.
    for (const CuePoint& unwritable :
         CuePointList{{.name = u"bell\a"}, {.parameters = {{u"k", u"cut\0off"s}}}}) {
        mEditor->ModifyCuePoint(id, unwritable);
        EXPECT_EQ(Export(), kResultFileOpenFailed);
    }
    EXPECT_EQ(ReadFile(mPath), "earlier");
}

// Without applying, neither the time that A and C share nor B's 99 s on a ten-second sequence is
// refused. The editor forgets old, but its marker stays on the sequence.
TEST_F(CuePointFiles, ReadingWithoutApplyListsThemLastFirstAndOnlyForgetsTheTrackedOnes)
{
    Add(u"old", 1);
    WriteCuePoints(Cue("A", "2") + Cue("B", "99000") + Cue("C", "2"));

    EXPECT_EQ(Import(/*inApply=*/false), kResultOK);
    EXPECT_EQ(NamesOf(mImported), u"CBA");
    EXPECT_THAT(mEditor->GetCuePoints(), IsEmpty());
    EXPECT_EQ(Markers()->GetMarkerList().size(), 1U);
}

// Of the two times the later one, 2000, counts, and the two Parameters blocks add up to two equal
// entries.
TEST_F(CuePointFiles, ChildrenComeInAnyOrderAndActionScriptIsAnEvent)
{
    const std::string parameters = Tag("Parameters", Tag("Parameter", Tag("Value", "v") + Tag("Name", "k")));
    WriteCuePoints(Tag("CuePoint", parameters + "\n " + Tag("Name", "n") + Tag("Time", "1") +
                                       Tag("Type", "actionscript") + Tag("Time", "2000") + parameters));

    EXPECT_EQ(Import(/*inApply=*/false), kResultOK);
    EXPECT_THAT(mImported,
                ElementsAre(CuePoint{u"n", Seconds(2), CuePointType::kEvent, {{u"k", u"v"}, {u"k", u"v"}}}));
}

TEST_F(CuePointFiles, ATimeIsTheNumberThatItsTextBeginsWith)
{
    // Reading stops at the first character that does not continue the number, and text without one
    // gives 0. The last case is the highest accepted: the next test refuses 36310201078.
    const std::pair<std::string, std::int64_t> kCases[] = {
        {"abc", 0}, {"", 0}, {"-x", 0}, {"12abc", 12}, {" \n+007.9", 7}, {"36310201077", 36310201077},
    };
    for (const auto& [text, milliseconds] : kCases) {
        WriteCuePoints(Cue("a", text));
        ASSERT_EQ(Import(/*inApply=*/false), kResultOK) << text;
        EXPECT_EQ(mImported.at(0).time, TickTime::FrameToTime(milliseconds, ZUL::kFrameRate_Video1000))
            << text;
    }
}

TEST_F(CuePointFiles, ABadFileChangesNothing)
{
    const CuePoint kept = Add(u"kept", 1);
    const std::string time = Tag("Time", "1"), type = Tag("Type", "event"), name = Tag("Name", "n");
    const std::string value = Tag("Value", "v");
    const auto withParameter = [](const std::string& inContent) {
        return Cue("a", "1", Tag("Parameters", Tag("Parameter", inContent)));
    };

    // A cue point needs one Name and one Type, and a Parameter one Name and one Value. Type is
    // matched exactly, so a leading space fails there, though not in a time.
    for (const std::string& content : {
             Tag("Unknown", ""),
             Tag("FLVCoreCuePoints", ""),
             time,
             Cue("a", "1", Cue("b", "2")),
             Cue("a", "1", value),
             Cue("a", "1", Tag("Parameter", name + value)),
             Cue("a", "1", name),
             Cue("a", "1", type),
             Tag("CuePoint", type + name),
             Tag("CuePoint", time + name),
             Tag("CuePoint", time + type),
             Tag("CuePoint", time + Tag("Type", " event") + name),
             withParameter(name),
             withParameter(value),
             withParameter(name + name + value),
             withParameter(name + value + value),
             Cue("a", "-1"),
             Cue("a", "36310201078"),
             Cue("a", "99999999999999999999999"),
         }) {
        // The good cue point comes first, so applying anything before the whole file is checked
        // would show in the editor at the end.
        WriteCuePoints(Cue("good", "5") + content);
        EXPECT_EQ(Import(/*inApply=*/true), kResultCuePointFileMalformed) << content;
    }
    for (const char* const bytes :
         {"", "<FLVCoreCuePoints>", "<Unknown>", "<!DOCTYPE a><FLVCoreCuePoints/>"}) {
        WriteFile(mPath, bytes);
        EXPECT_EQ(Import(/*inApply=*/true), kResultCuePointFileNotParsed) << bytes;
    }
    std::filesystem::remove(mPath);
    EXPECT_EQ(Import(/*inApply=*/false), kResultCuePointFileNotParsed);

    EXPECT_EQ(NamesOf(mImported), u"untouched");
    EXPECT_THAT(mEditor->GetCuePoints(), ElementsAre(kept));
}

// 10001 ms lies past the ten-second end. Both late entries are skipped without their equal times
// being reported as a clash, the rest is applied, and the result still tells of the skip.
TEST_F(CuePointFiles, ApplyingReplacesTheCuePointsAndSkipsThoseAfterTheEnd)
{
    Add(u"old", 1);
    WriteCuePoints(Cue("B", "2000") + Cue("late", "10001") + Cue("late", "10001") + Cue("A", "1000"));

    EXPECT_EQ(Import(/*inApply=*/true), kResultCuePointAfterEnd);
    EXPECT_EQ(NamesOf(mImported), u"AB");
    EXPECT_EQ(mImported, mEditor->GetCuePoints());
    EXPECT_EQ(Markers()->GetMarkerList().size(), 2U);
}

// Cue points are added from the last to the first: D and C go in, B finds 2 ms taken, and A is not
// reached. What was added stays, and the caller's list is left alone.
TEST_F(CuePointFiles, ApplyingStopsAtATimeThatTheFileHasTwice)
{
    WriteCuePoints(Cue("A", "1") + Cue("B", "2") + Cue("C", "2") + Cue("D", "3"));

    EXPECT_EQ(Import(/*inApply=*/true), kResultCuePointTimeTaken);
    EXPECT_EQ(NamesOf(mImported), u"untouched");
    EXPECT_EQ(NamesOf(mEditor->GetCuePoints()), u"CD");
}

TEST_F(CuePointFiles, AFailedRemovalOfTheOldCuePointsIsTheImportsResult)
{
    Add(u"old", 1);
    WriteCuePoints("");
    // Comes after Add, so that the old cue point is in place and its removal is what fails.
    BreakCompoundActions();

    EXPECT_EQ(Import(/*inApply=*/true), kResultCancelled);
    EXPECT_EQ(NamesOf(mImported), u"untouched");
}

} // namespace
} // namespace Ortiva
