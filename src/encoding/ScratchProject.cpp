/*
 * Manages a project that is created in a headless application or when the DumpProject switch is
 * on, and can save copies of two sequences in it. DumpProjectFile clones, names and adds the
 * sequences, then saves to a path from UnusedDumpPath. It works on mProject, which the constructor
 * fills under those two conditions only.
 */
#include "ScratchProject.h"

#include <host/foundation/Application.h>
#include <host/foundation/ClassFactory.h>
#include <host/foundation/Debug.h>
#include <host/foundation/Files.h>
#include <host/foundation/PathUtils.h>
#include <host/project/Backend.h>

namespace Ortiva {
namespace {

// The constructor creates the project under this name, and the destructor closes it by the same
// one.
constexpr std::u16string_view kProjectName = u"DummyProject";

std::u16string UnusedDumpPath()
{
    using namespace tzacore::filesupport;
    const File file(Dir::PrefDir(), u"KOV_Build_" + tzacore::config::GetClientBuildNumber() + u".cmproj");
    // Dumps of one build start from the same path, hence the step that makes the name unique.
    return ZUL::PathUtils::MakeUniqueFilename(file.FullPath());
}

} // namespace

bool IsDumpProjectEnabled()
{
    return tzacore::debug::GetDebugSwitch("DumpProject");
}

ScratchProject::ScratchProject()
{
    if (QNT::GetApplicationType() == QNT::ApplicationType::kHeadless || IsDumpProjectEnabled()) {
        mProject = CV::GetBackend()->CreateProject(
            std::u16string(kProjectName),
            ZUL::CreateInstance<CV::IProjectSettings>(CV::kProjectSettingsClassID));
    }
}

ScratchProject::~ScratchProject()
{
    CV::GetBackend()->GetProjectManager()->CloseProjectByName(kProjectName);
}

void ScratchProject::DumpProjectFile(const CV::ISequence& inSource, const CV::ISequence& inOutput) const
{
    // The clones are renamed and added, so the sequences passed in keep their names.
    const auto source = inSource.Clone();
    const auto output = inOutput.Clone();
    CV::ExecuteAsOneStep(mProject, {source->CreateSetNameAction(u"Source Sequence"),
                                    output->CreateSetNameAction(u"Output Sequence")});
    CV::ExecuteAsOneStep(mProject, {CreateAddSequenceAction(source), CreateAddSequenceAction(output)});
    mProject->SaveToFile(UnusedDumpPath());
}

// The sequence is wrapped in a master clip, and that in a project item for the root bin. Nothing
// is added to the project until the caller executes the action.
InterfaceRef<CV::IAction>
ScratchProject::CreateAddSequenceAction(const InterfaceRef<CV::ISequence>& inSequence) const
{
    const auto sources =
        ZUL::RequireInstance<CV::Deprecated::ISourceFactory>(CV::Deprecated::kSourceFactoryClassID);
    const auto selection = ZUL::RequireInstance<CV::IProjectItemSelection>(CV::kProjectItemSelectionClassID);
    selection->AddItem(CV::ProjectItemFactory::CreateClipProjectItem(
        CV::MasterClipFactory::CreateMasterClip(inSequence, sources)));
    return mProject->CreateAddItemsAction(selection, mProject->GetRootBin());
}

} // namespace Ortiva
