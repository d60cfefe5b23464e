/*
 * Implements a project that fixes its formats at creation, passes item additions to a bin, and
 * saves itself as XML. Saving fills a writer from the project's contents first and only then
 * writes to the path.
 */
#include "projects/Project.h"

#include "documents/XMLFileWriter.h"
#include "projects/ProjectFile.h"

namespace CV {

Project::Project(std::u16string inName, const InterfaceRef<IProjectSettings>& inSettings)
    : mName(std::move(inName)), mVideoFormat(inSettings->GetVideoSettings()->GetFormat()),
      mAudioFormat(ZUL::Require<IProjectAudioSettings>(inSettings)->GetAudioSettings()->GetFormat())
{}

InterfaceRef<IAction> Project::CreateAddItemsAction(const InterfaceRef<IProjectItemSelection>& inSelection,
                                                    const InterfaceRef<IBin>& inBin)
{
    return ZUL::Require<Bin>(inBin)->CreateAddItemsAction(inSelection->GetItems());
}

Result Project::SaveToFile(std::u16string_view inPath) const
{
    const auto file = ZUL::MakeComponent<XMLFileWriter>();
    WriteProject(file->GetRootWriter(), *this, mVideoFormat, mAudioFormat);
    // The caller gets the result of the write unchanged.
    return file->WriteToFile(inPath, /*inRules=*/{}, /*outWritten=*/nullptr);
}

} // namespace CV
