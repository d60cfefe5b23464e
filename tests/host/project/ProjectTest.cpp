/*
 * Tests how long a project stays open, what its saved file contains, and one preference of the
 * backend. The fixture creates the project in the shared backend under a fixed name and puts a
 * nested sequence into its root bin. The backend keeps the project until it is closed by that
 * name, so the fixture closes it after each test.
 */
#include "ModelTest.h"

#include "support/Host.h"

#include <host/foundation/WeakReference.h>
#include <host/project/Backend.h>
#include <host/project/XMLFile.h>

namespace CV {
namespace {

class Projects : public ModelTest
{
protected:
    // Uses mSettings as they are at the time of the call, so a test changes them first. The
    // project stays open when the returned reference is dropped.
    InterfaceRef<IProject> CreateProjectOf(const InterfaceRef<ISequence>& inSequence)
    {
        const auto project = GetBackend()->CreateProject(u"Scratch", mSettings);
        const auto selection = ZUL::RequireInstance<IProjectItemSelection>(kProjectItemSelectionClassID);
        selection->AddItem(ProjectItemFactory::CreateClipProjectItem(Nest(inSequence)));
        ExecuteAsOneStep(project, {project->CreateAddItemsAction(selection, project->GetRootBin())});
        return project;
    }

    // Runs after a failed test too, so no project is left for the next one. It must cope with a
    // project that is already closed, as in the first test.
    ~Projects() override { GetBackend()->GetProjectManager()->CloseProjectByName(u"Scratch"); }

    const InterfaceRef<IProjectSettings> mSettings =
        ZUL::RequireInstance<IProjectSettings>(kProjectSettingsClassID);
};

TEST_F(Projects, StayOpenUntilTheyAreClosedByName)
{
    auto sequence = SequenceLasting(1);
    const auto watched = Require<ZUL::IWeakReferenceCapable>(sequence)->GetWeakReference();
    // The exchange gives up the test's own reference, so that only the project keeps the sequence
    // alive. Otherwise the last check could not tell whether closing frees it.
    CreateProjectOf(std::exchange(sequence, nullptr));

    GetBackend()->GetProjectManager()->CloseProjectByName(u"Another");
    EXPECT_TRUE(watched.Lock<ISequence>());
    GetBackend()->GetProjectManager()->CloseProjectByName(u"Scratch");
    EXPECT_FALSE(watched.Lock<ISequence>());
}

TEST_F(Projects, TheFileShowsTheSettingsAndWhatNestedSequencesPlay)
{
    const auto video = mSettings->GetVideoSettings();
    video->SetFrameRect({0, 0, 320, 200});
    mSettings->SetVideoSettings(video);
    const auto audio = ZUL::RequireInstance<IAudioSettings>(kAudioSettingsClassID);
    audio->SetFrameRate(kFrameRate_Audio44100);
    Require<IProjectAudioSettings>(mSettings)->SetAudioSettings(audio);

    const auto sequence = EmptySequence();
    // The movie lies in a sequence nested in this one, which is itself nested in the project's
    // clip. Its path reaches the file only if nested sequences are followed.
    Insert(Select(Nest(SequenceLasting(1))), sequence);
    AddEffect(sequence)->Operation15(true);
    const auto cuePoint = MarkerFactory::CreateFlashCueMarker(kTime_Zero, u"Cue");
    ExecuteAsOneStep(sequence, {MarkersOf(sequence)->CreateAddMarkerAction(cuePoint)});

    const auto path = WorkPath("dump.cmproj");
    ASSERT_EQ(CreateProjectOf(sequence)->SaveToFile(Wide(path)), kResultOK);
    EXPECT_EQ(ZUL::RequireInstance<IXMLFileReader>(kXMLFileReaderClassID)->ReadFromFile(Wide(path)),
              kResultOK);
    // The brackets make each text match the edge of an element's value, not a part of a longer
    // one. The match name, 1.5 and 0.75 come from the filter that AddEffect uses.
    for (const char* const text : {">0,0,320,200<", ">44100<", ">/movies/Movie.mov<", ">Every type<",
                                   ">true</Automatic>", ">1.5<", ">0.75</Y>", ">Cue<"})
        EXPECT_THAT(ReadFile(path), testing::HasSubstr(text));
}

TEST_F(Projects, StillsHaveADefaultRateInThePreferences)
{
    // The preference holds the rate as ticks per frame.
    EXPECT_EQ(Require<IPropertyMap>(GetBackend())->GetValue<std::int64_t>(kPrefsStillImagesDefaultFramerate),
              kFrameRate_VideoNTSC.GetTicksPerFrame());
}

} // namespace
} // namespace CV
