#include "os/Environment.h"

#include "os/Descriptor.h"

#include <climits>
#include <cstdlib>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <netdb.h>
#include <pwd.h>
#include <unistd.h>

namespace TqObjects::os {
namespace {

struct Account
{
    TqString name;
    uid_t number = 0;
    TqString home;
};

/// inLookup is getpwuid_r or getpwnam_r.
template <class Lookup, class Key>
std::optional<Account> findAccount(Lookup inLookup, Key inKey)
{
    constexpr std::size_t kRoomForTexts = 16 * 1024;
    std::vector<char> texts(kRoomForTexts);
    passwd entry{};
    passwd* found = nullptr;
    if (inLookup(inKey, &entry, texts.data(), texts.size(), &found) != 0 || !found)
        return std::nullopt;
    return Account{entry.pw_name, entry.pw_uid, entry.pw_dir};
}

Account currentAccount()
{
    return findAccount(getpwuid_r, geteuid()).value_or(Account());
}

/// A relative path would name another folder in every process, so it counts as unset.
TqString folderFromVariable(const char* inVariable)
{
    const TqString folder = std::getenv(inVariable);
    return folder.startsWith("/") ? folder : TqString();
}

TqString machineName()
{
    char name[HOST_NAME_MAX + 1] = {};
    if (gethostname(name, HOST_NAME_MAX) != 0)
        return {};
    const addrinfo wanted{.ai_flags = AI_CANONNAME};
    addrinfo* found = nullptr;
    if (getaddrinfo(name, nullptr, &wanted, &found) != 0)
        return name;
    const TqString qualifiedName = found->ai_canonname;
    freeaddrinfo(found);
    return qualifiedName;
}

TqString localeSetting()
{
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const TqString setting = std::getenv(variable); !setting.empty())
            return setting;
    }
    return {};
}

} // namespace

TqString getSystemLocale()
{
    const TqString setting = localeSetting().toLower();
    std::string_view country = setting.view().substr(0, setting.view().find_first_of(".@"));
    const std::string_view language = takeUpTo(country, '_');
    if (language.empty() || language == "c" || language == "posix")
        return "en_us";
    return country.empty() ? TqString(language) : concat(language, '_', country);
}

TqString getLocalHostId()
{
    // Peers expect "win" from every platform.
    return concat("localhost:win", getpid());
}

TqString getClientName()
{
    const TqString user = currentAccount().name;
    const TqString machine = machineName();
    return user.empty() || machine.empty() ? TqString() : concat(user, '@', machine);
}

TqString getCommandLine()
{
    const TqString arguments = Descriptor("/proc/self/cmdline", O_RDONLY).readAll();
    std::string_view rest = arguments;
    takeUpTo(rest, '\0');

    TqString line = takeUpTo(rest, '\0');
    while (!rest.empty())
        line << ' ' << takeUpTo(rest, '\0');
    return line;
}

TqString lookupAccountSid(const TqString& inAccountName)
{
    const auto account = findAccount(getpwnam_r, inAccountName.c_str());
    return account ? concat("S-1-22-1-", account->number) : TqString();
}

TqString getUserSecurityDescriptor()
{
    const TqString sid = lookupAccountSid(currentAccount().name);
    return sid.empty() ? TqString() : concat("D:(D;OICI;GA;;;AN)(A;OICI;GA;;;", sid, ')');
}

TqString getConfigurationFolder()
{
    if (const TqString folder = folderFromVariable("XDG_CONFIG_HOME"); !folder.empty())
        return folder;
    TqString home = folderFromVariable("HOME");
    if (home.empty())
        home = currentAccount().home;
    return home.empty() ? TqString() : concat(home, "/.config");
}

TqString getRuntimeFolder()
{
    // Not TMPDIR, on which the processes of one user need not agree.
    const TqString folder = folderFromVariable("XDG_RUNTIME_DIR");
    return folder.empty() ? "/tmp" : folder;
}

TqString getLaunchFolder()
{
    const TqString folders = folderFromVariable("XDG_DATA_DIRS");
    std::string_view rest = folders.empty() ? "/usr/local/share" : folders.view();
    return concat(takeUpTo(rest, ':'), "/Vantrel/Launch");
}

} // namespace TqObjects::os
