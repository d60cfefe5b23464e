/*
 * Checks how sequences are made from media and clips, including undo, failure, field types and
 * proxies, along with smart selection for exporters and rounding a time to a frame. Most tests
 * create a sequence through the shared fixtures and look at its properties. Those about failure
 * call the creation function directly, because the fixtures drop its result.
 */
#include "Fixtures.h"

#include "support/RunningModule.h"

#include <ortiva/Descriptions.h>

#include <host/foundation/ClassFactory.h>
#include <host/foundation/Contract.h>
#include <host/media/ExporterManager.h>

namespace Ortiva {
namespace {

using namespace tzamediatypes;
using Sequences = Testing::RunningModule;

// Fails as soon as it is done. It reports itself as not empty, so a caller that skips empty
// compounds would still run it.
struct FailingCompound : ZUL::Component<FailingCompound, CV::ICompoundAction>
{
    Result Do() override { return ZUL::kResultOutOfMemory; }
    void Undo() override {}
    void AddAction(InterfaceRef<CV::IAction>) override {}
    bool IsEmpty() const override { return false; }
};

TEST_F(Sequences, AClipIsAddedWithItsTracksAsOneUndoStep)
{
    const auto sequence = SequenceOf(DVMovie());
    EXPECT_EQ(sequence->GetName(), u"tape");
    EXPECT_EQ(sequence->GetEndTime(), DVMovie().video->duration);

    // A single undo must take away the tracks of both kinds, as the zero end time and the empty
    // audio group show.
    EXPECT_TRUE(ZUL::Require<CV::IActionExecutor>(sequence)->Undo());

    EXPECT_EQ(sequence->GetEndTime(), kTime_Zero);
    EXPECT_TRUE(sequence->GetTrackGroup(CV::kMediaType_Audio)->GetTracks().empty());
}

TEST_F(Sequences, AnEditThatFailedIsNotReportedAsASequence)
{
    // Made before the failing class is registered, since this creation must succeed. The filled
    // reference then shows that the failed call clears it.
    auto sequence = SequenceOf(DVMovie());
    ZUL::ClassFactory::RegisterComponent<FailingCompound>(CV::kCompoundActionClassID, "FailingCompound");

    EXPECT_EQ(CreateSequenceFromMediaInfo(InfoOf({DVMovie()}), {}, sequence), ZUL::kResultOutOfMemory);
    EXPECT_FALSE(sequence);
}

TEST_F(Sequences, MediaWithoutDurationMakesNoClip)
{
    MediaDescription empty = DVMovie();
    // Both lengths must be zero, as either one could still give the clip a duration.
    empty.video->duration = empty.audio->duration = kTime_Zero;
    InterfaceRef<CV::ISequence> sequence;

    EXPECT_EQ(CreateSequenceFromMediaInfo(InfoOf({empty}), {}, sequence), kResultMasterClipNotCreated);
    EXPECT_EQ(CreateSequenceFromMediaInfo(InfoOf({}), {}, sequence), kResultMasterClipNotCreated);
    // Empty media is passed over when other media in the list has a length.
    EXPECT_TRUE(ClipOf({empty, DVMovie()}));
}

TEST_F(Sequences, TheCallersFieldTypeOnlyStandsInForAnUnspecifiedOne)
{
    using enum FieldType;
    // The columns are the stream's type, the caller's and the expected one. Unknown is not the
    // same as unspecified: it ignores the caller and becomes progressive, which is also the result
    // when neither side specifies anything.
    constexpr FieldType kCases[][3] = {{kUnspecified, kUpperFirst, kUpperFirst},
                                       {kUnspecified, kUnspecified, kProgressive},
                                       {kUnknown, kUpperFirst, kProgressive},
                                       {kLowerFirst, kUpperFirst, kLowerFirst}};
    for (const auto& [ofStream, ofCaller, expected] : kCases) {
        MediaDescription media = DVMovie();
        media.video->format.fieldType = ofStream;
        EXPECT_EQ(CreateProxySequenceForMasterClip(ClipOf({media}), ofCaller)->GetFieldType(), expected);
    }
}

TEST_F(Sequences, TheClipOfASequenceIsItsOwnProxy)
{
    const auto sequence = SequenceOf(DVMovie());
    const auto clip = CV::MasterClipFactory::CreateMasterClip(
        sequence,
        ZUL::RequireInstance<CV::Deprecated::ISourceFactory>(CV::Deprecated::kSourceFactoryClassID));

    // Compares the references, so the very same sequence must come back and not an equal copy.
    EXPECT_EQ(CreateProxySequenceForMasterClip(clip, FieldType::kUnspecified), sequence);
    // A null clip or sequence breaks the contract and throws, unlike media without duration, which
    // gives a result code.
    EXPECT_THROW(CreateProxySequenceForMasterClip(nullptr, {}), tzacore::utility::ContractViolation);
    EXPECT_THROW(AddMasterClipToSequence(clip, nullptr), tzacore::utility::ContractViolation);
}

TEST_F(Sequences, SmartSelectionNeedsVideoAndIsNotForF4V)
{
    const auto manager = ZUL::RequireInstance<RQ::IExporterManager>(RQ::kExporterManagerClassID);

    // H264 qualifies. F4V is excluded although it is asked for in the same exporter class, and
    // Wave fails for want of video.
    EXPECT_TRUE(AllowSmartSelection(manager->FindExporterModule(RQ::kFileTypeH264, RQ::kExporterClassKOV)));
    EXPECT_FALSE(AllowSmartSelection(manager->FindExporterModule(RQ::kFileTypeF4V, RQ::kExporterClassKOV)));
    EXPECT_FALSE(AllowSmartSelection(manager->FindExporterModule(RQ::kFileTypeWave, RQ::kExporterClassHost)));
}

TEST(RoundTimeToFrame, RoundsHalvesAwayFromZeroAndLeavesATimeWithoutARate)
{
    // A PAL frame lasts 4 hundredths. 5 is 1.25 frames and goes to 4, while 6 is 1.5 frames and
    // goes up to 8. The negative rows mirror this: rounding halves upwards would turn -6 into -4
    // instead of -8.
    constexpr std::pair<int, int> kHundredths[] = {{0, 0}, {5, 4}, {6, 8}, {-5, -4}, {-6, -8}};
    for (const auto& [time, rounded] : kHundredths)
        EXPECT_EQ(RoundTimeToFrame(RatioTimeToTime(time, 100), kFrameRate_VideoPAL),
                  RatioTimeToTime(rounded, 100));
    // A zero rate has no frame length to divide by, so the ticks come back unchanged.
    EXPECT_EQ(RoundTimeToFrame(TickTime::TicksToTime(7), kFrameRate_Zero).GetTicks(), 7);
}

} // namespace
} // namespace Ortiva
