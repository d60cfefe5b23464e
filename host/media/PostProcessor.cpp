#include <host/media/PostProcessor.h>

#include "Classes.h"
#include "params/ParamValues.h"

#include <host/foundation/ClassFactory.h>
#include <host/foundation/Localizer.h>
#include <host/foundation/LogFile.h>
#include <host/foundation/PathUtils.h>
#include <host/foundation/SafeSave.h>
#include <host/foundation/Strings.h>

#include <filesystem>
#include <mutex>

namespace Kelloway {
namespace {

using tzacore::filesupport::Dir;
using tzacore::filesupport::File;

constexpr std::string_view kDeliveredText = "$$$/Kelloway/Delivered=Copied @0 to @1.";
constexpr std::string_view kNotDeliveredText = "$$$/Kelloway/NotDelivered=Could not copy @0 to @1.";

SV::ParamContainerRef MakeDefaultParams()
{
    SV::ParamContainerRef params = SV::MakeParamContainer();
    const auto tab = SV::AddParam(params, kMultiGroup, "$$$/Kelloway/Tab=After Encoding");
    const auto group =
        SV::AddParam(tab->GetChildContainer(), kDeliveryGroup, "$$$/Kelloway/Delivery=Copy to Folder");
    group->SetDisabled(true);
    SV::AddParam(group->GetChildContainer(), kDeliveryFolder, "$$$/Kelloway/Folder=Folder", std::u16string());
    return params;
}

/// A preset can name the folder, so this neither makes one nor replaces anything in it.
bool CopyToFolder(const File& inFile, const Dir& inFolder)
{
    using tzacore::utility::UTF16to8;
    if (!inFolder.Exists())
        return false;
    const auto parts = ZUL::PathUtils::SplitPath(inFile.FullPath());
    const File namesake(inFolder, parts.name + parts.extension);
    tzacore::filesupport::SafeSave copy(File(ZUL::PathUtils::MakeUniqueFilename(namesake.FullPath())),
                                        {.existing = tzacore::filesupport::ExistingRule::kKeep});

    std::error_code error;
    std::filesystem::copy_file(UTF16to8(inFile.FullPath()), UTF16to8(copy.GetTempFile().FullPath()),
                               std::filesystem::copy_options::overwrite_existing, error);
    return !error && !copy.Commit();
}

class PostProcessor : public ZUL::Component<PostProcessor, IPostProcessor>
{
public:
    ~PostProcessor() override { ZUL::StationRegistry::DisposeStation(mStation); }

    void AddListener(ZUL::Listener* inListener) override
    {
        ZUL::StationUtils::AddListener(mStation, inListener);
    }

    void RemoveListener(ZUL::Listener* inListener) override
    {
        ZUL::StationUtils::RemoveListener(mStation, inListener);
    }

    SV::ParamContainerRef GetParamContainer() const override
    {
        const std::lock_guard lock(mParamsLock);
        return mParams;
    }

    void SetParamContainer(const SV::ParamContainerRef& inValues) override
    {
        const SV::ParamContainerRef params = MakeDefaultParams();
        if (inValues)
            SV::CopyParamValues(*inValues, *params);
        const std::lock_guard lock(mParamsLock);
        mParams = params;
    }

    // These parameters do not depend on each other, and none is a button.
    void OnParamChanged(std::u16string_view) override {}
    SV::ParamList GetChangedParams() const override { return {}; }
    ZUL::Result OnButton(std::u16string_view) override { return ZUL::kResultNotSupported; }

    void SetOutputFiles(std::vector<std::u16string> inFiles) override { mFiles = std::move(inFiles); }

    void Finish() override
    {
        const SV::ParamContainerRef params = GetParamContainer();
        if (params->FindParam(kDeliveryGroup, SV::Search::kRecursive)->IsDisabled())
            return;
        const Dir folder(SV::GetParamValue<std::u16string>(*params, kDeliveryFolder).value());

        // The list names a sidecar also where none came to be written.
        std::erase_if(mFiles, [](const std::u16string& inPath) { return !File(inPath).Exists(); });
        for (std::size_t index = 0; index < mFiles.size(); ++index)
            Deliver(File(mFiles[index]), folder, static_cast<float>(index + 1) / mFiles.size());
    }

private:
    void Deliver(const File& inFile, const Dir& inFolder, float inProgress) const
    {
        const bool failed = !CopyToFolder(inFile, inFolder);
        const std::u16string text = tzacore::config::Localizer::Get().GetString(
            failed ? kNotDeliveredText : kDeliveredText, {inFile.FullPath(), inFolder.FullPath()});
        if (failed)
            KOV::foundation::LogFile::GetInstance().WriteToLog(text);
        ZUL::StationUtils::BroadcastMessage(mStation, OperationProgressMessage(text, inProgress, failed));
    }

    const ZUL::ImmutableString mStation = ZUL::StationRegistry::RegisterUniqueStation();
    mutable std::mutex mParamsLock;
    SV::ParamContainerRef mParams = MakeDefaultParams();
    std::vector<std::u16string> mFiles;
};

class PostProcessorSource : public ZUL::Component<PostProcessorSource, IPostProcessorSource>
{
public:
    ZUL::InterfaceRef<IPostProcessor> GetPostProcessor() override
    {
        return ZUL::MakeComponent<PostProcessor>();
    }
};

} // namespace

void RegisterPostProcessorSource()
{
    ZUL::ClassFactory::RegisterComponent<PostProcessorSource>(kPostProcessorSourceClassID,
                                                              "PostProcessorSource");
}

} // namespace Kelloway
