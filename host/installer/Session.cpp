#include "Session.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace Lodo {
namespace {

constexpr const char* kDefaultFolder = "/etc/xdg";
constexpr const char* kStoreName = "Vantrel/installer.ini";

/// The first file that exists, or else the place for a new one.
fs::path StorePath()
{
    const char* const setting = std::getenv("XDG_CONFIG_DIRS");
    std::istringstream folders(setting ? setting : "");
    fs::path first;
    for (std::string folder; std::getline(folders, folder, ':');) {
        const fs::path path = fs::path(folder) / kStoreName;
        if (path.is_relative())
            continue;
        if (std::error_code error; fs::exists(path, error))
            return path;
        if (first.empty())
            first = path;
    }
    return first.empty() ? fs::path(kDefaultFolder) / kStoreName : first;
}

std::optional<std::string> ReadStore()
{
    const fs::path path = StorePath();
    std::error_code error;
    if (!fs::exists(path, error))
        return std::string();
    std::ifstream file(path);
    if (!file || !fs::is_regular_file(path, error))
        return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    return std::move(text).str();
}

bool WriteStore(const std::string& inText)
{
    const fs::path path = StorePath();
    const fs::path temporary = path.native() + '.' + std::to_string(gettid());
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    if (std::ofstream(temporary) << inText << std::flush) {
        if (const fs::file_status former = fs::status(path, error); fs::exists(former))
            fs::permissions(temporary, former.permissions(), error);
        fs::rename(temporary, path, error);
        if (!error)
            return true;
    }
    fs::remove(temporary, error);
    return false;
}

} // namespace

Result Session::ListSections(List* outNames)
{
    if (const Result result = Read(); result != kSuccess)
        return result;
    const IniFile::Names sections = mFile.GetSections();
    *outNames = Keep(sections);
    return sections.empty() ? kNotFound : kSuccess;
}

Result Session::ListKeys(Text inSection, List* outKeys)
{
    if (const Result result = Read(); result != kSuccess)
        return result;
    const auto keys = mFile.GetKeys(inSection);
    *outKeys = keys ? Keep(*keys) : nullptr;
    return keys ? kSuccess : kNotFound;
}

Result Session::GetValue(Text inSection, Text inKey, Text* outValue)
{
    if (const Result result = Read(); result != kSuccess)
        return result;
    const auto value = mFile.GetValue(inSection, inKey);
    *outValue = value ? Keep(*value) : nullptr;
    return value ? kSuccess : kNotFound;
}

Result Session::SetValue(Text inSection, Text inKey, Text inValue)
{
    return Change([&](IniFile& ioFile) {
        return ioFile.SetValue(inSection, inKey, inValue) ? kSuccess : kBadArgument;
    });
}

Result Session::RemoveValue(Text inSection, Text inKey)
{
    return Change(
        [&](IniFile& ioFile) { return ioFile.RemoveValue(inSection, inKey) ? kSuccess : kNotFound; });
}

Result Session::Read()
{
    const std::optional<std::string> text = ReadStore();
    if (!text)
        return kFileError;
    if (*text != mFileText) {
        mFileText = *text;
        mFile = IniFile(mFileText);
    }
    return kSuccess;
}

Result Session::Change(const std::function<Result(IniFile&)>& inChange)
{
    if (const Result result = Read(); result != kSuccess)
        return result;
    IniFile changed = mFile;
    if (const Result result = inChange(changed); result != kSuccess)
        return result;
    return WriteStore(changed.GetText()) ? kSuccess : kFileError;
}

/// Equal texts and lists are kept once, so reading the store again and again takes no further memory.
Text Session::Keep(const std::string& inText)
{
    return mTexts.insert(inText).first->c_str();
}

List Session::Keep(const IniFile::Names& inNames)
{
    std::vector<Text> list;
    for (const std::string& name : inNames)
        list.push_back(Keep(name));
    list.push_back(nullptr);
    return mLists.insert(std::move(list)).first->data();
}

std::uint32_t GetStoreTime()
{
    struct stat status = {};
    stat(StorePath().c_str(), &status);
    return std::max<std::uint32_t>(static_cast<std::uint32_t>(status.st_mtime), 1);
}

} // namespace Lodo
