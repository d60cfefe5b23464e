#pragma once

#include <ortiva/PresetDb.h>

#include <host/foundation/Component.h>
#include <host/foundation/ThreadedWorkQueue.h>

namespace Ortiva {

/// A request to the worker queue: cache these folders in the preset database.
class FileBasedPresetHandlerWorker final
    : public ZUL::Component<FileBasedPresetHandlerWorker, ZUL::IThreadedQueueRequest>
{
public:
    static constexpr Guid kIID{"7BF90096-B019-440E-A204-1DE9E6A03F08"};

    FileBasedPresetHandlerWorker(std::vector<std::u16string> inFolders, PresetType inType, bool inRecursive,
                                 InterfaceRef<IPresetDb> inDatabase)
        : mFolders(std::move(inFolders)), mType(inType), mRecursive(inRecursive),
          mDatabase(std::move(inDatabase))
    {}

    void Run() override
    {
        for (const std::u16string& folder : mFolders)
            mDatabase->AddPresetsFromFolderToDb(folder, mRecursive, mType);
    }

private:
    const std::vector<std::u16string> mFolders;
    const PresetType mType;
    const bool mRecursive;
    const InterfaceRef<IPresetDb> mDatabase;
};

} // namespace Ortiva
