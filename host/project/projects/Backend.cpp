/*
 * Provides the process-wide backend, which creates projects and records them as open.
 * CreateProject hands a new project to the manager as well as to the caller, and the manager keeps
 * its reference until the project is closed by name. The manager's list is guarded by a mutex.
 */
#include <host/project/Backend.h>

#include "PropertyStore.h"
#include "projects/Project.h"

#include <algorithm>

namespace CV {
namespace {

class ProjectManager : public ZUL::Component<ProjectManager, IProjectManager>
{
public:
    void Open(InterfaceRef<IProject> inProject)
    {
        const std::lock_guard lock(mLock);
        mProjects.push_back(std::move(inProject));
    }

    void CloseProjectByName(std::u16string_view inName) override
    {
        // Outlives the lock, since releasing a project can release an importer's objects.
        InterfaceRef<IProject> closed;
        const std::lock_guard lock(mLock);
        // Names need not be unique; the project that was opened first among equals is closed. An
        // unknown name does nothing.
        const auto found = std::ranges::find(mProjects, inName, &IProject::GetName);
        if (found == mProjects.end())
            return;
        // Moving the reference out first means that erase does not release the project while the
        // lock is held.
        closed = std::move(*found);
        mProjects.erase(found);
    }

private:
    std::mutex mLock;
    std::vector<InterfaceRef<IProject>> mProjects;
};

class Backend : public ZUL::Component<Backend, IBackend, PropertyStore>
{
public:
    Backend()
    {
        // The preference holds ticks per frame, not frames per second. It is set here so that a
        // default exists before anyone can reach the backend.
        SetValue(kPrefsStillImagesDefaultFramerate, tzamediatypes::kFrameRate_VideoNTSC.GetTicksPerFrame());
        EndChange();
    }

    InterfaceRef<IProject> CreateProject(std::u16string inName,
                                         const InterfaceRef<IProjectSettings>& inSettings) override
    {
        const auto project = ZUL::MakeComponent<Project>(std::move(inName), inSettings);
        // The project now stays alive even if the caller drops its reference.
        mProjectManager->Open(project);
        return project;
    }

    InterfaceRef<IProjectManager> GetProjectManager() const override { return mProjectManager; }

private:
    const InterfaceRef<ProjectManager> mProjectManager = ZUL::MakeComponent<ProjectManager>();
};

} // namespace

InterfaceRef<IBackend> GetBackend()
{
    // Never destroyed: an encoder that is released while the process exits still asks for it.
    static Backend* const backend = [] {
        auto* const made = new Backend();
        made->TakeFirstReference();
        return made;
    }();
    return backend->GetSelfRef();
}

} // namespace CV
