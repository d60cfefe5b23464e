#pragma once

#include <host/project/Project.h>
#include <host/project/ProjectSettings.h>

namespace CV {

/// A preference of the backend: the rate of a sequence that is made for a still, as a std::int64_t of ticks
/// per frame. The NTSC rate at first.
inline constexpr std::string_view kPrefsStillImagesDefaultFramerate = "CV.Prefs.StillImages.DefaultFramerate";

/// Properties of a video clip that has no timecode of its own, each a bool. Missing at first.
inline constexpr std::string_view kPrefsStillImagesDefaultIsDropFrame =
    "CV.Prefs.StillImages.DefaultIsDropFrame";
inline constexpr std::string_view kPrefsSyntheticMediaDefaultIsDropFrame =
    "CV.Prefs.SyntheticMedia.DefaultIsDropFrame";

/// Keeps the open projects alive. Safe on any thread.
class IProjectManager : public ZULUnknown
{
public:
    static constexpr Guid kIID{"C37D8A15-5E02-49F6-B1A4-78F2E06C9D3B"};

    /// Lets go of the oldest open project of that name, if there is one. Its holders can go on using it.
    virtual void CloseProjectByName(std::u16string_view inName) = 0;
};

/// Also answers IPropertyMap, with the model's preferences. Safe on any thread.
class IBackend : public ZULUnknown
{
public:
    static constexpr Guid kIID{"6E09F4A3-B871-4C5D-92E6-3A5C81D7F0B4"};

    /// An empty project, which is open until the project manager closes it.
    virtual InterfaceRef<IProject> CreateProject(std::u16string inName,
                                                 const InterfaceRef<IProjectSettings>& inSettings) = 0;
    virtual InterfaceRef<IProjectManager> GetProjectManager() const = 0;
};

/// The one backend of the process.
InterfaceRef<IBackend> GetBackend();

} // namespace CV
