/*
 * Wraps what the foundation needs from the operating system: environment variables, per-user
 * folders, native paths and the last error. The folder functions build on Environment and fall
 * back from a variable to the home folder, and from HOME to the user database.
 */
#include "System.h"

#include <host/foundation/Strings.h>

#include <cerrno>
#include <cstdlib>

#include <pwd.h>
#include <unistd.h>

namespace tzacore::system {
namespace {

filesupport::Dir HomeFolder()
{
    if (const std::string_view home = Environment("HOME"); !home.empty())
        return filesupport::Dir(utility::UTF8to16(home));

    passwd entry{};
    passwd* found = nullptr;
    char texts[4096];
    getpwuid_r(getuid(), &entry, texts, sizeof texts, &found);
    // No entry is found for an unknown user or when the texts do not fit, and the root then stands
    // in.
    return filesupport::Dir(utility::UTF8to16(found ? found->pw_dir : "/"));
}

} // namespace

std::string NativePath(std::u16string_view inPath)
{
    return inPath.find(u'\0') == std::u16string_view::npos ? utility::UTF16to8(inPath) : std::string();
}

std::string_view Environment(const char* inName)
{
    const char* const value = std::getenv(inName);
    return value ? value : "";
}

filesupport::Dir UserFolder(const char* inVariable, std::u16string_view inBelowHome)
{
    const std::string_view named = Environment(inVariable);
    // A relative path counts as if the variable were not set.
    return named.starts_with('/') ? filesupport::Dir(utility::UTF8to16(named))
                                  : filesupport::Dir(HomeFolder(), inBelowHome);
}

filesupport::Dir ApplicationFolder(const filesupport::Dir& inUserFolder)
{
    filesupport::Dir folder(inUserFolder, u"Vantrel/Kovador");
    folder.Create();
    return folder;
}

std::error_code LastError()
{
    // Has to be called before anything else can overwrite errno.
    return {errno, std::generic_category()};
}

} // namespace tzacore::system
