/*
 * Drives preset managers against preset files in a temporary user and system folder, and compares
 * the lists, result codes and change messages that come back. The fixture creates one H.264
 * manager and attaches a message log to it. Tests put files in place first, then list, save or
 * delete through that manager or through others made on the spot. Listeners are shared between
 * managers, so the log on the first also hears of work done through the others, and can be removed
 * through them.
 */
#include "PresetFixture.h"

#include <ortiva/PresetManager.h>

#include <host/foundation/ClassFactory.h>

#include <thread>

namespace Ortiva {
namespace {

/// Hides the presets that are called "Hidden".
struct ChoosyHandler : FileBasedPresetHandler
{
    using FileBasedPresetHandler::FileBasedPresetHandler;

    bool AllowUserPreset(InterfaceRef<IPreset> inPreset) override
    {
        // Compares the name inside the preset, not the file name, so the filter needs a preset
        // that has been read.
        return inPreset->GetPresetName() != u"Hidden";
    }
    bool AllowSystemPreset(InterfaceRef<IPreset> inPreset) override { return AllowUserPreset(inPreset); }
};

struct ChoosyHandlerFactory : PresetHandlerFactory
{
    std::unique_ptr<AbstractPresetHandler> GetPresetHandler() override
    {
        // Only the user folder goes in here; the system folder comes from
        // HostConfig::GetSystemPresetsFolder.
        return std::make_unique<ChoosyHandler>(Wide(WorkPath("user")));
    }
};

struct HostConfig : AbstractHostConfig
{
    std::unique_ptr<PresetHandlerFactory> GetPresetHandlerFactory() override
    {
        return std::make_unique<ChoosyHandlerFactory>();
    }

    std::u16string GetSystemPresetsFolder(const ModuleRef&) override { return Wide(WorkPath("system")); }
};

class PresetManagers : public PresetFixture
{
protected:
    // The members are initialised before this body runs, so the manager already exists.
    PresetManagers() { mManager->AddListener(&mLog); }

    InterfaceRef<IPresetManager> MakeManager(const ModuleRef& inModule) const
    {
        return mFactory->CreatePresetManager(Wide(mSystem), Wide(mUser), inModule);
    }

    /// The file types of the messages so far.
    std::vector<std::uint32_t> Announced() const
    {
        std::vector<std::uint32_t> fileTypes;
        for (const auto& message : mLog.All<PresetListChangedMessage>()) {
            // Checked here for each message, so that the tests need to compare file types only.
            EXPECT_EQ(message.exporterClassID, RQ::kExporterClassKOV);
            fileTypes.push_back(message.exporterFileType);
        }
        return fileTypes;
    }

    // Declared before mManager and therefore destroyed after it, so the log outlives the manager
    // it listens to.
    MessageLog mLog;
    HostConfig mConfig;
    const InterfaceRef<IPresetManagerFactory> mFactory =
        ZUL::RequireInstance<IPresetManagerFactory>(kPresetManagerFactoryClassID);
    // MakeManager uses mFactory, which therefore has to be declared, and so initialised, first.
    const InterfaceRef<IPresetManager> mManager = MakeManager(mH264);
};

TEST_F(PresetManagers, TheHostsHandlerFiltersEveryListButTheProxyListsThatComeFromTheCache)
{
    for (const fs::path& file :
         {mUser / "Hidden.epr", mUser / "Mine.epr", mSystem / "Hidden.epr", mSystem / "Web.epr"})
        Install(file, mH264);

    const auto manager = InstantiatePresetManager(mH264, &mConfig);

    EXPECT_THAT(Names(manager->GetUserPresets()), ElementsAre("Mine"));
    EXPECT_THAT(Names(manager->GetSystemPresets()), ElementsAre("Web"));
    EXPECT_THAT(Names(manager->GetUserProxyPresets()), ElementsAre("Mine"));
    // "Hidden" stays in this list: cached system proxies are not passed through AllowSystemPreset.
    EXPECT_THAT(Names(manager->GetSystemProxyPresets()), ElementsAre("Hidden", "Web"));
    // Asked directly, the same handler returns both user proxies, so the shorter list above is due
    // to the manager.
    EXPECT_THAT(Names(ChoosyHandler(Wide(mUser)).GetUserProxyPresets(mH264)), ElementsAre("Hidden", "Mine"));
}

TEST_F(PresetManagers, AUserProxyHoldsItsPresetAndNamesNoFile)
{
    Install(mUser / "Mine.epr", mH264);

    ProxyPreset proxy = mManager->GetUserProxyPresets().at(0);

    EXPECT_EQ(proxy.GetPresetFilePath(), u"");
    EXPECT_EQ(proxy.GetCachedTimeStamp(), kNoTimeStamp);
    // The preset that the proxy holds is enough for deleting; the proxy itself has no path to
    // offer.
    EXPECT_EQ(mManager->DeleteUserPreset(proxy.GetPreset()), kResultOK);
}

TEST_F(PresetManagers, TheDevicePreviewsPresetsFollowTheApplications)
{
    Install(mSystem / "Web.epr", mH264);
    // The variable has to be set and to hold a single folder, because its whole text becomes the
    // start of the path.
    Install(fs::path(std::getenv("XDG_DATA_DIRS")) / "Vantrel/Unitview/ZS5.5/Presets/KOV/Phone.epr", mH264);

    // "Phone" would sort before "Web" by name, so this order shows that the folders are listed one
    // after the other.
    EXPECT_THAT(Names(InstantiatePresetManager(mH264, &mConfig)->GetSystemPresets()),
                ElementsAre("Web", "Phone"));
}

TEST_F(PresetManagers, AMissingSystemFolderIsPassedOver)
{
    Install(WorkPath("b/B.epr"), mH264);
    Install(WorkPath("a/A.epr"), mH264);
    // The order b, a is deliberately not alphabetical: the lists have to follow the order of the
    // folders, with nothing in place of the missing one.
    const std::vector folders{Wide(WorkPath("b")), Wide(WorkPath("missing")), Wide(WorkPath("a"))};

    const auto manager = mFactory->CreatePresetManager(folders, Wide(mUser), mH264);

    EXPECT_THAT(Names(manager->GetSystemPresets()), ElementsAre("B", "A"));
    EXPECT_THAT(Names(manager->GetSystemProxyPresets()), ElementsAre("B", "A"));
}

TEST_F(PresetManagers, ThereIsNoManagerWithoutAConfigurationOrAHandlerFactory)
{
    EXPECT_FALSE(InstantiatePresetManager(mH264, nullptr));
    // The typed null pointer selects the overload that takes a handler factory. Unlike a null
    // configuration, which gives a null manager, it raises.
    EXPECT_THROW(mFactory->CreatePresetManager(Wide(mSystem), std::unique_ptr<PresetHandlerFactory>(), mH264),
                 ZUL::NullInterfaceException);
}

TEST_F(PresetManagers, AListenerHearsOfEveryManagersSuccessfulSavesAndDeletes)
{
    const auto other = MakeManager(mF4V);
    const auto save = [&] {
        return other->SaveAsUserPreset(MakePreset("", mF4V), u"A", u"", /*inOverwrite=*/false);
    };

    EXPECT_EQ(save(), kResultOK);
    // "A" exists by now and overwriting is off. A refused save sends nothing, so the log still
    // holds one message.
    EXPECT_EQ(save(), kResultPresetExists);
    EXPECT_THAT(Announced(), ElementsAre(RQ::kFileTypeF4V));

    const auto saved = other->GetUserPresets().at(0);
    EXPECT_EQ(other->DeleteUserPreset(saved), kResultOK);
    // The same object again, whose file is already gone.
    EXPECT_EQ(other->DeleteUserPreset(saved), kResultPresetNotDeleted);
    // The log was added through mManager and is removed through another manager. The save below
    // succeeds but is not logged, so the two messages are those of the first save and the delete.
    other->RemoveListener(&mLog);
    EXPECT_EQ(save(), kResultOK);
    EXPECT_THAT(Announced(), ElementsAre(RQ::kFileTypeF4V, RQ::kFileTypeF4V));
}

TEST_F(PresetManagers, DeletingSeveralAnswersTheFirstFailureAndAnnouncesWhenTheLastWent)
{
    for (const char* const name : {"A.epr", "B.epr", "C.epr"})
        Install(mUser / name, mH264);
    const PresetList listed = mManager->GetUserPresets();
    // Never written to a file, so deleting it fails. Its F4V type also marks which preset a
    // message was made from.
    const InterfaceRef<IPreset> unsaved = MakePreset("", mF4V);

    EXPECT_EQ(mManager->DeleteUserPresets({}), kResultOK);
    // A.epr is deleted, but the last preset of the call fails, so nothing is announced.
    EXPECT_EQ(mManager->DeleteUserPresets({listed.at(0), unsaved}), kResultPresetNotDeleted);
    EXPECT_THAT(Announced(), IsEmpty());

    // The failure at the start does not stop the call: B and C still go, and the first failure is
    // the answer. The one message carries F4V, the type of the first preset in the call, although
    // the last one deleted is H.264.
    EXPECT_EQ(mManager->DeleteUserPresets({unsaved, listed.at(1), listed.at(2)}), kResultPresetNotDeleted);
    EXPECT_THAT(Announced(), ElementsAre(RQ::kFileTypeF4V));
    EXPECT_THAT(FileNamesIn(mUser), IsEmpty());
}

TEST_F(PresetManagers, AListenerMayAskForTheNewList)
{
    struct View : ZUL::Listener
    {
        // Calls back into the manager during the notification, which could hang if a lock that
        // listing needs were held while sending.
        void ReceiveMessage(const ZUL::Message&) override { shown = manager->GetUserPresets(); }

        InterfaceRef<IPresetManager> manager;
        PresetList shown;
    } view;
    view.manager = mManager;
    mManager->AddListener(&view);

    mManager->SaveAsUserPreset(MakePreset("", mH264), u"New", u"", /*inOverwrite=*/false);

    // The list was taken inside the notification, so the new preset can be listed before
    // SaveAsUserPreset returns.
    EXPECT_THAT(Names(view.shown), ElementsAre("New"));
}

TEST_F(PresetManagers, ThePlaceholderIsAnsweredOnlyToItsOwnModuleAndIsNotAnnounced)
{
    EXPECT_FALSE(mManager->GetPlaceHolderPreset());

    ASSERT_EQ(mManager->SavePlaceHolderPreset(MakePreset("", mF4V)), kResultOK);

    EXPECT_FALSE(mManager->GetPlaceHolderPreset());
    // A new manager finds the placeholder, so it is not kept in the manager that saved it.
    EXPECT_TRUE(MakeManager(mF4V)->GetPlaceHolderPreset());
    EXPECT_THAT(Announced(), IsEmpty());
}

TEST_F(PresetManagers, ManagersOnSeveralThreadsShareTheCacheAndTheStation)
{
    constexpr std::size_t kThreads = 4;
    Install(mSystem / "Web.epr", mH264);
    // Makes the library forget the installed preset, so that the threads compete to fill an empty
    // cache.
    Restart();
    const auto work = [&](char16_t inName) {
        const auto manager = MakeManager(mH264);
        EXPECT_THAT(Names(manager->GetSystemPresets()), ElementsAre("Web"));
        EXPECT_THAT(Names(manager->GetSystemProxyPresets()), ElementsAre("Web"));
        // Each thread saves under its own one-letter name; a shared name would give
        // kResultPresetExists.
        EXPECT_EQ(manager->SaveAsUserPreset(MakePreset("", mH264), {inName}, u"", /*inOverwrite=*/false),
                  kResultOK);
    };

    std::vector<std::jthread> threads;
    for (char16_t name = u'A'; threads.size() < kThreads; ++name)
        threads.emplace_back(work, name);
    // Destroying a jthread joins it, so the saves have finished before the results are checked.
    threads.clear();

    EXPECT_THAT(Names(mManager->GetUserPresets()), ElementsAre("A", "B", "C", "D"));
    EXPECT_EQ(Announced().size(), kThreads);
}

} // namespace
} // namespace Ortiva
