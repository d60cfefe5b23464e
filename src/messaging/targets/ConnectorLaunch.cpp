// Starting targets and showing them to the user.

#include "targets/RelaywireConnector.h"

#include "os/Activation.h"
#include "os/Environment.h"
#include "os/Files.h"
#include "os/ProgramInformationFile.h"
#include "targets/OwnProcess.h"

namespace TqObjects {
namespace {

constexpr std::string_view kLegacyTargets[] = {
    "zantor-8.0",         "vectrim-13.0-en_us", "paginor-5.0-en_us",
    "pixavel-10.0-en_us", "motiva-8.0",         "sonavel-3.0",
    "discora-3.0",        "cinmora-3.0-en_us",  "givora-4.5",
    "webloom-9.0",        "embrel-9.0",         "kinemo-9.0-en_us",
    "vistor-2.0",         "unitview-1.0",       "paginorserver-5.0-en_us",
    "scribale-5.0-en_us", "sitra-9.0",          "tonery-1.0",
    "qrelm-1.0",          "lexivobench-2.0",    "winvesh-2.0",
    "vesh-2.0",
};

/// A developer puts a "DeveloperApp" shortcut beside an installed executable to have their own build started
/// in its place. Empty when there is none.
TqString findDeveloperRedirect(const TqString& inPath)
{
    if (inPath.startsWith(os::kWebAddressPrefix) || os::folderOf(inPath).empty())
        return {};
    const TqString stem = concat(os::folderOf(inPath), os::getPathSeparator(), "DeveloperApp");
    for (const char* extension : {".lnk", ".LNK"}) {
        // A file of that name that is no link would otherwise be started in place of the program.
        const TqString shortcut = concat(stem, extension);
        if (const TqString target = os::resolveShortcut(shortcut);
            target != shortcut && os::fileExists(target))
            return target;
    }
    const TqString pif = concat(stem, ".pif");
    return os::fileExists(pif) ? os::readProgramOfPif(pif) : TqString();
}

} // namespace

bool RelaywireConnector::launch(const TqString& inSpecifier, const TqString& inParameters,
                                os::WindowState inWindow)
{
    const auto record = lookUp(inSpecifier);
    if (!record || record->path.empty())
        return false;
    const TqString redirect = findDeveloperRedirect(record->path);
    const auto process = os::launchProcess(redirect.empty() ? record->path : redirect, inParameters, inWindow,
                                           OwnProcess::getSpecifier());
    if (process)
        recordLaunch(*record, inSpecifier, *process);
    return process.has_value();
}

void RelaywireConnector::recordLaunch(RWConnectorAppInfo inRecord, const TqString& inSpecifier,
                                      os::ProcessId inProcess)
{
    const ObjectLock lock(*this);
    if (setProcessId(inSpecifier, inProcess) || Specifier(inSpecifier).getInstance().empty())
        return;
    inRecord.specifier = inSpecifier;
    inRecord.processId = inProcess;
    if (const auto list = getTargetList())
        list->add(inRecord);
}

void RelaywireConnector::bringToFront(const TqString& inSpecifier)
{
    if (const auto record = lookUp(Specifier(inSpecifier, Resolution::kPreferRunning)))
        os::bringWindowToFront(record->windowClassName, os::ActivationMode::kWindowOfClass);
}

TqString RelaywireConnector::getDisplayName(const TqString& inApplication, const TqString& inVersion,
                                            const TqString& inLocale)
{
    const TqString text =
        concat(inApplication, inVersion.empty() ? "" : "-", inVersion, inLocale.empty() ? "" : "-", inLocale);
    const auto record = lookUp(Specifier(text, Resolution::kPreferRunning));
    return record ? record->getDisplayName() : TqString();
}

bool RelaywireConnector::probeLegacyTargets()
{
    const TqString locale = os::getSystemLocale();
    bool found = false;
    for (const std::string_view text : kLegacyTargets) {
        Specifier target(text);
        if (target.getLocale() != locale)
            target.setLocale(locale);
        if (getPath(target).empty() && target.isRunning()) {
            addTarget(target, {.path = "(running)", .isOnlyRunning = true});
            found = true;
        }
    }
    return found;
}

} // namespace TqObjects
