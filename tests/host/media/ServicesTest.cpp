/*
 * Checks three separate services: frame rates as ratios, the event log, and the delivery of
 * finished outputs to a folder. The first two are plain tests that read back a returned record or
 * the log file. The PostProcessor fixture names two output files and listens for messages; Deliver
 * sets the options, runs Finish and returns the progress messages for the tests to compare with
 * the files on disk.
 */
#include "support/Host.h"

#include <host/foundation/ClassFactory.h>
#include <host/media/EventService.h>
#include <host/media/Libraries.h>
#include <host/media/PluginSupport.h>
#include <host/media/PostProcessor.h>

#include <gmock/gmock.h>

namespace {

using namespace Testing;
using namespace tzamediatypes;

TEST(PluginSupport, AFrameRateBecomesARatioInLowestTerms)
{
    const auto terms = [](FrameRate inRate) {
        const RQ::TDB_TimeRecord record = RQ::ConvertFrameRateToTDB(inRate);
        return std::pair<double, double>(record.scale, record.sampleSize);
    };
    // The rate is scale divided by sampleSize. A zero rate becomes 0/1, so the divisor isn't zero.
    EXPECT_THAT(terms(kFrameRate_VideoNTSC), testing::Pair(30000, 1001));
    EXPECT_THAT(terms(kFrameRate_VideoPAL), testing::Pair(25, 1));
    EXPECT_THAT(terms(kFrameRate_Zero), testing::Pair(0, 1));

    const FrameRate unusual = FrameRate::Create(10'000'000'019);
    // This rate isn't one of the named ones, so the quotient is compared within a tolerance
    // instead of the exact terms.
    EXPECT_NEAR(terms(unusual).first / terms(unusual).second, unusual.GetValue(), 1e-5);
}

TEST(EventService, AppendsEachFieldToItsRecordOnALineOfItsOwn)
{
    Trevalle::Initialize();
    const auto service = ZUL::RequireInstance<RQ::IEventService>(RQ::kEventServiceClassID);
    const RQ::EventHandle first = service->GetEventReporter()->BeginEvent("Data", "Encode", "EncodeJob");
    const RQ::EventHandle second = service->GetEventReporter()->BeginEvent("Data", "Encode", "EncodeJob");
    // Set on the first event after the second has begun, so its line must come last and carry the
    // first handle. The line break and the backslash are written as \n and \\, which keeps the
    // field on one line.
    service->GetEventReporter()->SetEventField(first, "PresetName", "two\nlines\\");

    const std::string log = RQ::GetEventLogFile().Read().value();
    EXPECT_NE(first, second);
    EXPECT_THAT(log, testing::HasSubstr('.' + std::to_string(second) + " Data/Encode/EncodeJob 2"));
    EXPECT_THAT(log, testing::EndsWith('.' + std::to_string(first) + " PresetName=two\\nlines\\\\\n"));
}

class PostProcessor : public testing::Test
{
protected:
    PostProcessor()
    {
        Kelloway::Initialize();
        mProcessor =
            ZUL::RequireInstance<Kelloway::IPostProcessorSource>(Kelloway::kPostProcessorSourceClassID)
                ->GetPostProcessor();
        mProcessor->AddListener(&mLog);
        // Only clip.mp4 is created; clip.xmp is named but doesn't exist.
        mProcessor->SetOutputFiles(
            {Wide(WriteFile(WorkPath("clip.mp4"), "new")), Wide(WorkPath("clip.xmp"))});
    }

    std::vector<Kelloway::OperationProgressMessage> Deliver(bool inEnabled)
    {
        // The options are changed on a clone and count only once SetParamContainer hands it back.
        const SV::ParamContainerRef values = mProcessor->GetParamContainer()->Clone();
        SV::SetParamValue(*values, Kelloway::kDeliveryFolder, Wide(WorkPath("delivered")));
        if (inEnabled)
            SV::SetGroupEnabled(*values, Kelloway::kDeliveryGroup, true);
        mProcessor->SetParamContainer(values);
        mProcessor->Finish();
        EXPECT_TRUE(mLog.All<ZUL::OperationCompleteMessage>().empty());
        return mLog.All<Kelloway::OperationProgressMessage>();
    }

    // Declared before mProcessor, so it is destroyed after that reference has been released.
    MessageLog mLog;
    ZUL::InterfaceRef<Kelloway::IPostProcessor> mProcessor;
};

TEST_F(PostProcessor, DoesNothingUntilItIsSwitchedOn)
{
    EXPECT_TRUE(Deliver(false).empty());
}

TEST_F(PostProcessor, CopiesTheOutputsThatExistAndReplacesNothing)
{
    // Takes the name that the delivery wants, so the new copy must become clip_1.mp4. One message
    // is expected for two named outputs, as the absent one is passed over.
    WriteFile(WorkPath("delivered/clip.mp4"), "old");

    const auto messages = Deliver(true);

    ASSERT_EQ(messages.size(), 1u);
    EXPECT_FALSE(messages[0].failed);
    EXPECT_EQ(messages[0].progress, 1.0f);
    EXPECT_EQ(ReadFile(WorkPath("delivered/clip.mp4")), "old");
    EXPECT_EQ(ReadFile(WorkPath("delivered/clip_1.mp4")), "new");
}

TEST_F(PostProcessor, ReportsACopyThatFailed)
{
    // Unlike the test above, this one puts nothing into the delivered folder first, and the copy
    // fails. The failure still arrives as a progress message.
    const auto messages = Deliver(true);

    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].failed);
}

} // namespace
