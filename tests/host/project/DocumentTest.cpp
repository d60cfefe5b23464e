/*
 * Tests that a tree of typed values, groups and objects survives being written to an XML file and
 * read back. The fixture pairs one writer and one reader on the same path: a test fills the
 * writer's root, saves, loads and queries the reader's root, or it puts handmade XML at the path
 * to see how bad input is met. A small linked object, registered under its class ID, stands for
 * what the reader has to create itself. Further tests make saving fail and check which file is
 * left.
 */
#include "ModelTest.h"

#include "support/FullDisk.h"
#include "support/Host.h"

#include <host/foundation/Contract.h>
#include <host/project/XMLFile.h>

namespace CV {
namespace {

using namespace std::string_literals;

// An object that can hold another of its kind, which is enough to test nesting. It records the
// version handed to Read so that a test can compare it with GetVersion.
class Link : public ZUL::Component<Link, ISerializeable>
{
public:
    static constexpr Guid kClassID{"11111111-2222-3333-4444-555555555555"};

    void Read(std::uint32_t inVersion, const DataReader& inReader) override
    {
        versionRead = inVersion;
        next = inReader.ReadObject("Next");
    }

    void Write(DataWriter& ioWriter) const override
    {
        // The last link writes no key at all, and ReadObject then gives an empty reference, which
        // ends the chain.
        if (next)
            ioWriter.WriteObject("Next", next);
    }

    std::uint32_t GetVersion() const override { return 3; }
    Guid GetClassID() const override { return kClassID; }
    // The angle brackets make the writer escape the name in the type attribute.
    std::string GetTypeName() const override { return "<Link>"; }

    InterfaceRef<ISerializeable> next;
    std::uint32_t versionRead = 0;
};

class Documents : public ModelTest
{
protected:
    // The reader makes objects from the class ID in the file, so Link has to be registered before
    // a load. This runs again for each test.
    Documents() { ZUL::ClassFactory::RegisterComponent<Link>(Link::kClassID, "Link"); }

    Result Save() { return mWriter->WriteToFile(Wide(mPath)); }
    Result Load() { return mReader->ReadFromFile(Wide(mPath)); }

    DataReader SaveAndLoad()
    {
        EXPECT_EQ(Save(), kResultOK);
        EXPECT_EQ(Load(), kResultOK);
        return mReader->GetRootReader();
    }

    // Replaces the file with a root element around the given text. The text is not escaped, so it
    // must be well-formed XML for the load to succeed.
    DataReader LoadContent(const std::string& inContent)
    {
        WriteFile(mPath, "<CorvelData version='1'>" + inContent + "</CorvelData>");
        EXPECT_EQ(Load(), kResultOK);
        return mReader->GetRootReader();
    }

    const std::filesystem::path mPath = WorkPath("document.xml");
    const InterfaceRef<IXMLFileWriter> mWriter = ZUL::RequireInstance<IXMLFileWriter>(kXMLFileWriterClassID);
    const InterfaceRef<IXMLFileReader> mReader = ZUL::RequireInstance<IXMLFileReader>(kXMLFileReaderClassID);
    // Initialized from mWriter, so it must stay declared below it.
    DataWriter& mRoot = mWriter->GetRootWriter();
};

TEST_F(Documents, EveryValueComesBackExactlyAndOfItsKind)
{
    // The numbers are limits and doubles that need all their digits. The strings hold what XML
    // would alter or cannot carry: blanks at the edges, markup, carriage returns, a NUL, lone
    // surrogates and U+FFFF. The s suffix keeps the characters after the embedded NUL.
    const SerializeableValue values[] = {
        true,
        false,
        INT32_MIN,
        UINT32_MAX,
        INT64_MIN,
        0.1 + 0.2,
        -2.2250738585072014e-308,
        Link::kClassID,
        u""s,
        u"  edge blanks\t "s,
        u"\"quoted\" 'and' <tagged> &amp; ]]>"s,
        u"one\r\ntwo\rthree\n"s,
        u"Größe 日本語 🎬"s,
        u"nul\0bell\a"s,
        u"lone \xD800 \xDCC3\xDCA9 halves \xFFFF"s,
    };
    // All entries share the name Case and differ only in their index, by which they are found
    // again.
    for (std::uint32_t index = 0; index < std::size(values); ++index)
        mRoot.WriteIndexedGroup("Case", index).WriteValue("Value", values[index]);

    const DataReader root = SaveAndLoad();
    for (std::uint32_t index = 0; index < std::size(values); ++index)
        EXPECT_EQ(root.ReadIndexedGroup(index).value().FindValue("Value"), values[index]) << index;
    // An index one past the last gives an empty result instead of raising.
    EXPECT_FALSE(root.ReadIndexedGroup(std::size(values)));
}

TEST_F(Documents, TheFileKeepsItsDocumentedForm)
{
    // Rect and Key are written after Object, yet they appear inside Group and ahead of it: a
    // group's writer keeps its place in the tree while others are added.
    DataWriter group = mRoot.WriteGroup("Group");
    mRoot.WriteObject("Object", ZUL::MakeComponent<Link>());
    group.WriteRect("Rect", {-1, 2, 3, 4});
    group.WriteIndexedGroup("Key", 0).WritePAR("PAR", {10, 11});
    const DataReader root = SaveAndLoad();

    // Compared character by character, including tabs and the final newline, so any change to the
    // file's form shows up here. Rectangles and aspect ratios are stored as strings with commas.
    EXPECT_EQ(ReadFile(mPath), R"(<?xml version="1.0" encoding="UTF-8"?>
<CorvelData version="1">
	<Group kind="group">
		<Rect kind="string">-1,2,3,4</Rect>
		<Key kind="group" index="0">
			<PAR kind="string">10,11</PAR>
		</Key>
	</Group>
	<Object kind="object" class="11111111-2222-3333-4444-555555555555" type="&lt;Link&gt;" version="3"></Object>
</CorvelData>
)");
    ParamRect rect;
    PixelAspectRatio ratio;
    EXPECT_TRUE(root.ReadGroup("Group")->ReadRect("Rect", rect));
    EXPECT_TRUE(root.ReadGroup("Group")->ReadIndexedGroup(0)->ReadPAR("PAR", ratio));
    EXPECT_EQ(rect, (ParamRect{-1, 2, 3, 4}));
    EXPECT_EQ(ratio, kPixelAspectRatio_DVNTSC);
}

TEST_F(Documents, ObjectsAreMadeAgainByTheirClassID)
{
    const auto first = ZUL::MakeComponent<Link>();
    first->next = ZUL::MakeComponent<Link>();
    mRoot.WriteObject("First", first);

    const auto object = SaveAndLoad().ReadObject("First");
    // A cast to a reference throws if the reader made another class, which fails the test.
    const auto& second = dynamic_cast<Link&>(*dynamic_cast<Link&>(*object).next);
    EXPECT_EQ(second.versionRead, 3U);
    EXPECT_FALSE(second.next);
}

TEST_F(Documents, AMissingKeyLeavesTheValueAlone)
{
    const DataReader root = LoadContent("<Group kind='group'><Key kind='int32'>1</Key></Group>");
    std::int32_t number = 5;
    ParamRect rect{1, 2, 3, 4};

    // Key exists only inside Group, and a lookup does not descend into groups. Each read therefore
    // reports that nothing was found and leaves its output untouched.
    EXPECT_FALSE(root.ReadValue("Key", number));
    EXPECT_FALSE(root.ReadRect("Key", rect));
    EXPECT_FALSE(root.ReadGroup("Key"));
    EXPECT_EQ(number, 5);
    EXPECT_EQ(rect, (ParamRect{1, 2, 3, 4}));
}

TEST_F(Documents, GarbageRaisesAMismatchWhenItIsRead)
{
    using Read = std::function<void(const DataReader&)>;
    std::int32_t number = 0;
    ParamRect edges;
    const Read any = [](const DataReader& inRoot) { inRoot.FindValue("K"); };
    const Read int32 = [&](const DataReader& inRoot) { inRoot.ReadValue("K", number); };
    const Read rect = [&](const DataReader& inRoot) { inRoot.ReadRect("K", edges); };
    const Read group = [](const DataReader& inRoot) { inRoot.ReadGroup("K"); };
    const Read object = [](const DataReader& inRoot) { inRoot.ReadObject("K"); };
    const auto ofClass = [](const Guid& inID) { return "kind='object' class='" + inID.AsUTF8() + "'"; };

    // Each text continues the start tag of K, so "kind='int32'>12x" becomes a K element with the
    // content 12x. Some contents do not fit their kind, such as 2147483648, which is one more than
    // an int32 holds. Others are sound but are read as a different kind.
    const std::pair<std::string, Read> cases[] = {
        {">1", any},
        {"kind='group'>", any},
        {"kind='bool'>yes", any},
        {"kind='int32'>", any},
        {"kind='int32'>12x", any},
        {"kind='int32'>2147483648", any},
        {"kind='uint32'>-1", any},
        {"kind='guid'>1234", any},
        {"kind='utf16'>004", any},
        {"kind='utf16'>00G1", any},
        {"kind='uint32'>1", int32},
        {"kind='string'>1,2,3", rect},
        {"kind='string'>1,2,3,4,", rect},
        {"kind='string'>1,2,,4", rect},
        {"kind='int32'>1", group},
        {"kind='group'>", object},
        {ofClass(Link::kClassID) + ">", object},
        {ofClass(Guid()) + " version='1'>", object},
        {ofClass(kPropertyMapClassID) + " version='1'>", object},
    };
    for (const auto& [content, read] : cases) {
        // The load itself succeeds. The mismatch is raised only when K is read, and its neighbour
        // Good stays readable.
        const DataReader root = LoadContent("<K " + content + "</K><Good kind='bool'>true</Good>");
        EXPECT_THROW(read(root), exSerializeableTypeMismatch) << content;
        EXPECT_EQ(root.FindValue("Good"), SerializeableValue(true));
    }
}

TEST_F(Documents, AnythingElseThanADocumentIsRefusedAndLeavesNoKeys)
{
    // Without its end tag this is a truncated document by itself, and the beginning of two
    // complete ones below.
    const std::string start = "<CorvelData version='1'><K kind='bool'>true</K>";
    std::string deep;
    // A thousand nested elements are more than the reader accepts, although the XML is
    // well-formed.
    for (int level = 0; level < 1000; ++level)
        deep = "<a>" + deep + "</a>";

    for (const std::string& bytes :
         {""s, start, "\0\1\2\xFF"s, "<Other version='1'/>"s, "<CorvelData version='2'/>"s,
          start + deep + "</CorvelData>", "<!DOCTYPE CorvelData>" + start + "</CorvelData>"}) {
        // A good load first puts K into the reader. Its absence afterwards shows that a failed
        // load drops the earlier content and shows nothing of the refused file, even where that
        // contains K too.
        LoadContent("<K kind='bool'>true</K>");
        WriteFile(mPath, bytes);
        EXPECT_EQ(Load(), ZUL::kResultReadFailed) << bytes;
        EXPECT_FALSE(mReader->GetRootReader().FindValue("K"));
    }
    // A missing file and a directory give the same result as bad content.
    EXPECT_EQ(mReader->ReadFromFile(Wide(WorkPath("missing"))), ZUL::kResultReadFailed);
    EXPECT_EQ(mReader->ReadFromFile(Wide(WorkPath())), ZUL::kResultReadFailed);
}

TEST_F(Documents, AFullDiskLeavesTheEarlierFileAndNothingElse)
{
    WriteFile(mPath, "earlier");
    {
        // The XML declaration alone is longer than 16 characters, so even an empty document does
        // not fit. The limit ends with this block, before the file is checked.
        const FullDisk fullDisk(/*inLargestFile=*/16);
        EXPECT_EQ(Save(), ZUL::kResultWriteFailed);
    }
    EXPECT_EQ(ReadFile(mPath), "earlier");
    // One entry in the directory means that no partial or temporary file was left beside the
    // earlier one.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(WorkPath()), {}), 1);
}

TEST_F(Documents, ASaveThatKeepsAnExistingFileSaysSoAndLeavesIt)
{
    using tzacore::filesupport::ExistingRule;
    WriteFile(mPath, "earlier");

    EXPECT_EQ(mWriter->WriteToFile(Wide(mPath), {.existing = ExistingRule::kKeep}), ZUL::kResultFileExists);
    EXPECT_EQ(ReadFile(mPath), "earlier");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(WorkPath()), {}), 1);

    // With the file gone, the same writer and the same rule save normally.
    std::filesystem::remove(mPath);
    EXPECT_EQ(mWriter->WriteToFile(Wide(mPath), {.existing = ExistingRule::kKeep}), kResultOK);
    EXPECT_EQ(Load(), kResultOK);
}

TEST_F(Documents, NothingIsWrittenThatCouldNotBeReadBack)
{
    // Keys become element names, so an empty key, a leading digit, a blank or a bracket is refused
    // at the call and not when saving.
    for (const char* const key : {"", "1st", "two words", "a>b"})
        EXPECT_THROW(mRoot.WriteValue(key, true), tzacore::utility::ContractViolation) << key;

    // Each round nests 64 more groups until a save is refused. Every document that was saved must
    // load, so the writer may not go deeper than the reader does. The final load shows that the
    // refused save left the last good file in place.
    DataWriter deepest = mRoot;
    while (Save() == kResultOK) {
        ASSERT_EQ(Load(), kResultOK);
        for (int level = 0; level < 64; ++level)
            deepest = deepest.WriteGroup("Deeper");
    }
    EXPECT_EQ(Load(), kResultOK);
}

} // namespace
} // namespace CV
