/*
 * Builds one small tree of exporter parameters and checks that lookup, typed access, cloning and
 * an XML round trip keep it intact. The fixture nests the tree as Tab, then Group, then one
 * parameter for each entry of kSamples. ExpectSamples walks the same path and compares by
 * position, so the table is both the input and the expected result. Tests change the tree, or copy
 * it by some route, and then call ExpectSamples on whichever tree should still match.
 */
#include "support/Host.h"

#include <host/foundation/ClassFactory.h>
#include <host/media/ExporterParams.h>
#include <host/media/Libraries.h>
#include <host/project/XMLFile.h>

#include <gtest/gtest.h>

namespace {

using namespace SV;
using ZUL::RequireInstance;

struct Sample
{
    std::u16string id;
    ParamType type;
    ParamValue value;
};

// The values are chosen to show losses: 0.1 has no exact binary form, 8'475'667'200 doesn't fit in
// 32 bits, and the string has outer spaces, a non-ASCII letter and characters that XML must
// escape. A new entry is covered by every test that calls ExpectSamples.
const Sample kSamples[] = {
    {u"Bool", ParamType::kBool, true},
    {u"Int32", ParamType::kInt32, std::int32_t{-7}},
    {u"Double", ParamType::kDouble, 0.1},
    {u"Int64", ParamType::kInt64, std::int64_t{8'475'667'200}},
    {u"String", ParamType::kString, std::u16string(u" <Größe> & \"more\" ")},
    {u"Point", ParamType::kPoint, IntPoint{10, 11}},
};

class Params : public testing::Test
{
protected:
    Params()
    {
        Trevalle::Initialize();
        mFactory = RequireInstance<IExporterParamFactory>(kExporterParamFactoryClassID);
        mTree = RequireInstance<IExporterParamContainerFactory>(kExporterParamContainerFactoryClassID)
                    ->CreateParamContainer();
        const auto group = mFactory->CreateParamGroup(mFactory->CreateMultiGroup(mTree, u"Tab"), u"Group");
        // ExpectSamples looks for this flag, so a copy that drops it is noticed.
        group->SetDisabled(true);
        for (const Sample& sample : kSamples) {
            const auto param = mFactory->CreateParam(sample.type, group);
            param->SetName(sample.id);
            // GoogleTest's ASSERT macros can't be used in a constructor, hence EXPECT_TRUE.
            EXPECT_TRUE(param->SetValue(sample.value));
        }
    }

    static void ExpectSamples(const IExporterParamContainer& inTree)
    {
        ASSERT_EQ(inTree.GetMultiGroups().size(), 1u);
        const auto group =
            inTree.GetMultiGroups()[0]->GetChildContainer()->FindParam(u"Group", Search::kTopLevel);
        EXPECT_TRUE(group->IsDisabled());
        const ParamList params = group->GetChildContainer()->GetParams();
        // Stops before the loop if the counts differ, which keeps the index inside both lists.
        ASSERT_EQ(params.size(), std::size(kSamples));
        for (std::size_t index = 0; index < params.size(); ++index) {
            EXPECT_EQ(params[index]->GetName(), kSamples[index].id);
            EXPECT_EQ(params[index]->GetValueType(), kSamples[index].type);
            EXPECT_EQ(params[index]->GetValue(), kSamples[index].value);
        }
    }

    ZUL::InterfaceRef<IExporterParamFactory> mFactory;
    ParamContainerRef mTree;
};

TEST_F(Params, AreFoundByIDAtTheDepthAskedFor)
{
    EXPECT_TRUE(mTree->FindParam(u"Tab", Search::kTopLevel));
    EXPECT_FALSE(mTree->FindParam(u"Int32", Search::kTopLevel));
    // Int32 lies two levels below the root, so the top-level search above misses it while
    // GetParamValue reaches it. A value of another type gives nullopt, just as a missing parameter
    // does; nothing is converted.
    EXPECT_EQ(GetParamValue<std::int32_t>(*mTree, u"Int32"), -7);
    EXPECT_EQ(GetParamValue<std::int64_t>(*mTree, u"Int32"), std::nullopt);
    EXPECT_EQ(GetParamValue<bool>(*mTree, u"Missing"), std::nullopt);
}

TEST_F(Params, RefuseAValueOfAnotherTypeAndChildrenBelowAValue)
{
    EXPECT_FALSE(SetParamValue(*mTree, u"Int32", 1.5));
    EXPECT_FALSE(SetParamValue(*mTree, u"Group", true));
    EXPECT_FALSE(SetParamValue(*mTree, u"Missing", true));
    // The constructor passes a group as the parent; a plain value in its place makes the call
    // throw. The final ExpectSamples shows that none of the refused calls left a trace in the
    // tree.
    EXPECT_THROW(mFactory->CreateParam(ParamType::kBool, mTree->FindParam(u"Bool", Search::kRecursive)),
                 ZUL::NullInterfaceException);
    ExpectSamples(*mTree);
}

TEST_F(Params, ACloneHasEverythingAndSharesNothing)
{
    const auto popup = ZUL::Require<IMutableExporterParam>(mTree->FindParam(u"Int32", Search::kRecursive));
    // Added before the clone is taken, so the clone must have the item too. The value and the
    // group's state are changed only afterwards, and the clone must still show -7 and a disabled
    // group.
    popup->AddPopupItem(3, u"Three");
    const ParamContainerRef clone = mTree->Clone();

    EXPECT_TRUE(SetParamValue(*mTree, u"Int32", 3));
    EXPECT_TRUE(SetGroupEnabled(*mTree, u"Group", true));

    ExpectSamples(*clone);
    // The argument is the item's position, not its value: item 0 is the one added with the value
    // 3.
    EXPECT_EQ(clone->FindParam(u"Int32", Search::kRecursive)->GetItemName(0), u"Three");
}

TEST_F(Params, ComeBackFromAFileAsTheyWere)
{
    const std::u16string path = Testing::Wide(Testing::WorkPath("params.xml"));
    const auto writer = RequireInstance<CV::IXMLFileWriter>(CV::kXMLFileWriterClassID);
    // The object goes into the writer first, and WriteToFile then puts it on disk. ReadObject
    // below must ask for the same name.
    writer->GetRootWriter().WriteObject("Params", ZUL::Require<CV::ISerializeable>(mTree));
    ASSERT_EQ(writer->WriteToFile(path), ZUL::kResultOK);

    const auto reader = RequireInstance<CV::IXMLFileReader>(CV::kXMLFileReaderClassID);
    ASSERT_EQ(reader->ReadFromFile(path), ZUL::kResultOK);
    ExpectSamples(*ZUL::Require<IExporterParamContainer>(reader->GetRootReader().ReadObject("Params")));
}

} // namespace
