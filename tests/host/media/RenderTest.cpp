/*
 * Renders sequences through the frame renderer and compares the pictures with coarse sketches or
 * with the number shown in a frame. Fixture helpers nest one sequence in another and add effects
 * to the first clip, each as a single executed step. Request then renders at a time in seconds: it
 * returns the frame directly when there is no context, and otherwise the answer arrives at the
 * Client set on the renderer. Asynchronous tests have to set that client first and pump until the
 * answers are in.
 */
#include "MediaHost.h"

#include <host/foundation/ClassFactory.h>
#include <host/foundation/WeakReference.h>
#include <host/media/FrameRenderer.h>
#include <host/media/Libraries.h>
#include <host/media/VideoFilterFactory.h>
#include <host/project/Components.h>
#include <host/project/MasterClip.h>

namespace Testing {
namespace {

using namespace tzamediatypes;
using testing::ElementsAre;
using ZUL::InterfaceRef;
using ZUL::Require;
using ZUL::RequireInstance;
using Sequence = InterfaceRef<CV::ISequence>;
using Point = ZUL::ParamPoint<double>;

// Reads the pixels as BGRA, the one format that Request asks for. An empty reference isn't allowed
// here, so tests that expect no picture check the reference itself.
Picture PictureOf(const InterfaceRef<SV::IVideoFrame>& inFrame)
{
    return Picture::FromBGRA(inFrame->GetBounds().Width(), inFrame->GetBounds().Height(),
                             inFrame->GetPixels());
}

/// Writes down each answer, after the name that the request had as its context.
class Client : public ZUL::WeakComponent<Client, RQ::IRenderFrameClient>
{
public:
    void OnFrameRendered(RQ::RequestContext inContext, const TickTime&,
                         InterfaceRef<SV::IVideoFrame> inFrame) override
    {
        Note(inContext, "frame " + std::to_string(PictureOf(inFrame).FrameNumber()));
    }
    void OnRequestCancelled(RQ::RequestContext inContext) override { Note(inContext, "cancelled"); }
    void OnRequestDropped(RQ::RequestContext inContext) override { Note(inContext, "dropped"); }

    std::vector<std::string> answers;

private:
    void Note(const RQ::RequestContext& inContext, const std::string& inAnswer)
    {
        // The cast is unchecked, so every context that reaches this client must have been made
        // from a shared_ptr to std::string.
        answers.push_back(*std::static_pointer_cast<std::string>(inContext) + ": " + inAnswer);
    }
};

class Render : public MediaHost
{
protected:
    Render()
    {
        RQ::Quorrel::Initialize();
        mRenderer = RequireInstance<RQ::IFrameRenderer>(RQ::kFrameRendererClassID);
        mRenderer->Operation13(/*inRenderEffects=*/true);
    }

    // Places a clip of inInner at inAt seconds in ioOuter, starting inInPoint seconds into it. A
    // failed ASSERT_EQ leaves only this helper, and the caller carries on with the sequence
    // unedited.
    static void Insert(const Sequence& inInner, const Sequence& ioOuter, double inAt = 0,
                       double inInPoint = 0)
    {
        const auto sources =
            RequireInstance<CV::Deprecated::ISourceFactory>(CV::Deprecated::kSourceFactoryClassID);
        const auto selection = CV::TrackItemSelectionFactory::CreateSelection(
            CV::MasterClipFactory::CreateMasterClip(inInner, sources), kFrameRate_VideoPAL,
            {TickTime::SecondsToTime(inInPoint)});
        const auto insert = Require<CV::ISequenceEditor>(ioOuter)->CreateInsertSelectionAction(
            selection, TickTime::SecondsToTime(inAt), CV::kMediaType_Video);
        ASSERT_EQ(CV::ExecuteAsOneStep(ioOuter, {insert}), ZUL::kResultOK);
    }

    static Sequence Nest(const Sequence& inInner, int inWidth, int inHeight, double inAt = 0,
                         double inInPoint = 0)
    {
        Sequence outer = CV::SequenceFactory::CreateSequence(
            u"Outer", {kFrameRate_VideoPAL, {0, 0, inWidth, inHeight}}, {kFrameRate_Audio48000});
        Insert(inInner, outer, inAt, inInPoint);
        return outer;
    }

    // Works on the first clip of the first video track, and at() throws if there is none. Values
    // go to parameters by position, so inValues[2] sets the third; a shorter list leaves the
    // remaining parameters alone. Adding the effect and setting its values run as one step, with
    // the addition first.
    static InterfaceRef<CV::IComponent> AddEffect(const Sequence& ioSequence, std::string_view inMatchName,
                                                  const std::vector<CV::ComponentValue>& inValues)
    {
        const auto filters = RequireInstance<RQ::IVideoFilterFactory>(RQ::kVideoFilterFactoryClassID);
        auto effect =
            CV::ComponentFactory::CreateVideoFilterComponent(filters->CreateVideoFilter(inMatchName));
        const auto item =
            ioSequence->GetTrackGroup(CV::kMediaType_Video)->GetTracks().at(0)->GetClipItems().at(0);
        const auto chain = Require<CV::ITrackItemComponents>(item)->GetComponentChain();

        CV::ActionList actions{Require<CV::IComponentChainEditor>(chain)->CreateAddComponentAction(effect)};
        for (std::size_t i = 0; i < inValues.size(); ++i)
            actions.push_back(Require<CV::IKeyframeParam>(effect->GetParams().at(i))
                                  ->CreateSetKeyframeAction({.value = inValues[i]}));
        EXPECT_EQ(CV::ExecuteAsOneStep(ioSequence, actions), ZUL::kResultOK);
        return effect;
    }

    /// Synchronous without a context.
    InterfaceRef<SV::IVideoFrame> Request(const Sequence& inSequence, double inSeconds = 0,
                                          RQ::RequestContext inContext = {})
    {
        const auto tracks = Require<CV::IVideoTrackGroup>(inSequence->GetTrackGroup(CV::kMediaType_Video));
        // Set again for each request, because one renderer serves sequences of different frame
        // sizes.
        mRenderer->SetFrameGeometry(tracks->GetFrameRect(), tracks->Operation5());
        return mRenderer->RenderFrame(TickTime::SecondsToTime(inSeconds), inSequence->GetVideoFrameRate(),
                                      tracks, {&SV::kPixelFormat_BGRA_4444_8u, 1}, !inContext, inContext);
    }

    // Released before the base class shuts the libraries down, since a derived class's members are
    // destroyed first.
    InterfaceRef<RQ::IFrameRenderer> mRenderer;
};

TEST_F(Render, CropActsOnTheClipBeforeMotionAndABypassedEffectNotAtAll)
{
    const Sequence sequence = Nest(MakeSequence(Import(MakeFourColours("a.mp4"))), 128, 48);
    // Position 0.25 puts the clip's centre at x = 32 of 128, and the 200 doubles its width to 128,
    // so it covers -32 to 96. That gives one visible red column, two green ones and a black one.
    AddEffect(sequence, RQ::kMatchnameMotion, {Point{0.25, 0.5}, 100.0F, 200.0F, false});
    // Cuts the top half and the right quarter of the clip. After stretching, that quarter is 32
    // pixels wide and covers 64 to 96, so the third column turns black. Applied after motion, the
    // cut would hit only 96 to 128, which is black anyway. The effect is added second, so the
    // order of adding doesn't decide this.
    const auto crop = AddEffect(sequence, RQ::kMatchnameCrop, {0.0F, 50.0F, 25.0F, 0.0F});
    EXPECT_EQ(PictureOf(Request(sequence)).Sketch(4, 2), "KKKK/BWKK");

    CV::ExecuteAsOneStep(sequence, {crop->CreateSetBypassAction(true)});
    EXPECT_EQ(PictureOf(Request(sequence)).Sketch(4, 2), "RGGK/BWWK");

    // Without effects the clip sits unscaled in the centre, from 32 to 96.
    mRenderer->Operation13(/*inRenderEffects=*/false);
    EXPECT_EQ(PictureOf(Request(sequence)).Sketch(4, 2), "KRGK/KBWK");
}

TEST_F(Render, UnscaledDVFillsASquarePixelFrameAndLosesOnlyItsMargins)
{
    // Of its 720 pixels, the middle 704 make the 4:3 picture.
    const auto source =
        MakeMedia("a.png", "-f lavfi -i color=white:s=704x480,pad=720:480:8:0:red,setsar=10/11 -frames 1");
    // With pixels 10/11 as wide as high, 704 columns become 640 and fill the frame. The red
    // margins of 8 columns shrink to about 7.3 on each side and fall outside it, so the corners
    // must be white.
    const Picture frame = PictureOf(Request(Nest(MakeSequence(Import(source)), 640, 480)));
    EXPECT_TRUE(frame.At(0, 0).IsNear(kWhite));
    EXPECT_TRUE(frame.At(639, 479).IsNear(kWhite));
}

TEST_F(Render, NestedSequencesShiftAndCutTheirClips)
{
    const Sequence source = MakeSequence(Import(MakeNumbered("a.mp4")));
    // Outer time 2 is 1.2 in the middle sequence, and 1.2 - 1 + 0.4 = 0.6 in the source: frame 15
    // at 25 per second. Time 2.39 leads to 0.99, frame 24, the last one. At 2.4 the one-second
    // source has run out, and before 2 nothing has started, so both are black.
    const Sequence sequence =
        Nest(Nest(source, 64, 48, /*inAt=*/1, /*inInPoint=*/0.4), 64, 48, /*inAt=*/2, /*inInPoint=*/1.2);
    EXPECT_EQ(PictureOf(Request(sequence, 1.99)).Sketch(8, 1), "KKKKKKKK");
    EXPECT_EQ(PictureOf(Request(sequence, 2)).FrameNumber(), 15);
    EXPECT_EQ(PictureOf(Request(sequence, 2.39)).FrameNumber(), 24);
    EXPECT_EQ(PictureOf(Request(sequence, 2.4)).Sketch(8, 1), "KKKKKKKK");
}

TEST_F(Render, WhatAPlanCannotExpressGivesNoPicture)
{
    const Sequence source = MakeSequence(ImportBars(u"1"));
    // Each edit goes beyond what can be rendered here: a second clip inserted at time zero, a crop
    // with zoom, two blurs on one clip, and a position that varies over time.
    const std::function<void(const Sequence&)> edits[] = {
        [&](const Sequence& ioSequence) { Insert(source, ioSequence); },
        [](const Sequence& ioSequence) {
            AddEffect(ioSequence, RQ::kMatchnameCrop, {0.0F, 0.0F, 0.0F, 0.0F, /*zoom*/ true});
        },
        [](const Sequence& ioSequence) {
            AddEffect(ioSequence, RQ::kMatchnameGaussianBlur, {1.0});
            AddEffect(ioSequence, RQ::kMatchnameGaussianBlur, {2.0});
        },
        [](const Sequence& ioSequence) {
            const auto position = AddEffect(ioSequence, RQ::kMatchnameMotion, {})->GetParams().front();
            CV::ExecuteAsOneStep(ioSequence,
                                 {Require<CV::IKeyframeParam>(position)->CreateSetTimeVaryingAction(true)});
        },
    };
    for (const auto& edit : edits) {
        const Sequence sequence = Nest(source, 64, 48);
        // The same nest must render before the edit, so that a missing picture afterwards can only
        // come from the edit.
        ASSERT_TRUE(Request(sequence));
        edit(sequence);
        EXPECT_FALSE(Request(sequence));
    }
}

TEST_F(Render, EachAsynchronousRequestIsAnsweredOnce)
{
    const Sequence sequence = MakeSequence(Import(MakeNumbered("a.mp4")));
    const auto client = ZUL::MakeComponent<Client>();
    const auto request = [&](const Sequence& inSequence, const char* inName) {
        // A request with a context returns no frame itself; the answer comes through the client.
        // Half a second is 12.5 frames, so "good" shows frame 12.
        EXPECT_FALSE(Request(inSequence, 0.5, std::make_shared<std::string>(inName)));
    };
    mRenderer->SetRenderFrameClient(client);

    request(sequence, "early");
    // Comes between the two requests, so "early" is answered as cancelled while "good" still
    // renders.
    mRenderer->Operation11();
    request(sequence, "good");
    // A frame of zero size can't be rendered, and its request is answered as dropped.
    request(Nest(sequence, 0, 0), "impossible");
    ASSERT_TRUE(PumpUntil([&] { return client->answers.size() == 3; }));
    request(sequence, "late");
    // Gives up the fixture's renderer while "late" is pending. The request must still get its
    // answer, so the client has to outlive the renderer.
    mRenderer = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return client->answers.size() == 4; }));

    EXPECT_THAT(client->answers,
                ElementsAre("early: cancelled", "good: frame 12", "impossible: dropped", "late: cancelled"));
}

TEST_F(Render, AContextIsFreedThoughItsClientHasGone)
{
    auto context = std::make_shared<std::string>();
    const std::weak_ptr<std::string> watcher = context;
    mRenderer->SetRenderFrameClient(ZUL::MakeComponent<Client>());
    // The context is moved, so the test keeps only the weak pointer. A strong copy left here would
    // stop watcher from ever expiring.
    Request(MakeSequence(ImportBars(u"1")), 0, std::move(context));
    EXPECT_TRUE(PumpUntil([&] { return watcher.expired(); }));
}

TEST_F(Render, ACopiedFrameIsStretchedOverItsDestination)
{
    // 21 by 90 has quite another shape than the 64 by 48 source, so a copy that kept the
    // proportions would leave black bars in the sketch. A new frame starts out opaque black.
    const auto copy = TY::CreateVideoFrame(SV::kPixelFormat_BGRA_4444_8u, 21, 90, {});
    EXPECT_THAT(copy->GetPixels().first(4), ElementsAre(0, 0, 0, 255));
    const auto frame = Request(MakeSequence(Import(MakeFourColours("a.mp4"))));
    EXPECT_EQ(TY::VideoFrameManipulators::CopyFrame(frame, copy, TY::RenderQuality::kMedium), ZUL::kResultOK);
    EXPECT_EQ(PictureOf(copy).Sketch(), "RG/BW");
    EXPECT_EQ(copy->GetPixels().back(), 255);

    // A width of zero gives an empty reference.
    EXPECT_FALSE(TY::CreateVideoFrame(SV::kPixelFormat_BGRA_4444_8u, 0, 90, {}));
}

} // namespace
} // namespace Testing
