/*
 * Declares the project, which owns its name, formats and root bin for its whole life.
 */
#pragma once

#include "actions/UndoHistory.h"
#include "projects/ProjectItems.h"

#include <host/project/ProjectSettings.h>

namespace CV {

class Project : public ZUL::Component<Project, IProject, UndoHistory>
{
public:
    Project(std::u16string inName, const InterfaceRef<IProjectSettings>& inSettings);

    std::u16string GetName() const override { return mName; }
    InterfaceRef<IBin> GetRootBin() const override { return mRootBin; }
    InterfaceRef<IAction> CreateAddItemsAction(const InterfaceRef<IProjectItemSelection>& inSelection,
                                               const InterfaceRef<IBin>& inBin) override;
    Result SaveToFile(std::u16string_view inPath) const override;

private:
    const std::u16string mName;
    // Kept only for saving, where they are passed to WriteProject; sequences write the formats of
    // their own track groups.
    const VideoFormat mVideoFormat;
    const AudioFormat mAudioFormat;
    // The bin is made with the project and never replaced, though its contents can change.
    const InterfaceRef<Bin> mRootBin = ZUL::MakeComponent<Bin>();
};

} // namespace CV
