#include "Session.h"

#include "SafeWrite.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include <fcntl.h>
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

std::int64_t Nanoseconds(const timespec& inTime)
{
    constexpr std::int64_t kPerSecond = 1'000'000'000;
    return static_cast<std::int64_t>(inTime.tv_sec) * kPerSecond + inTime.tv_nsec;
}

Session::Version VersionOf(const struct stat& inStatus)
{
    return {inStatus.st_dev, inStatus.st_ino, inStatus.st_size, Nanoseconds(inStatus.st_ctim),
            Nanoseconds(inStatus.st_mtim)};
}

/// Closes the file when it goes. Opening waits for nothing, so a FIFO at the store's name is refused as
/// any other file that is not a regular one, not waited for.
class OpenFile
{
public:
    explicit OpenFile(const fs::path& inPath)
        : mNumber(open(inPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC))
    {}
    ~OpenFile()
    {
        if (mNumber >= 0)
            close(mNumber);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    int Number() const { return mNumber; }

    std::optional<std::string> ReadAll() const
    {
        std::string text;
        char block[64 * 1024];
        while (true) {
            const ssize_t size = TEMP_FAILURE_RETRY(read(mNumber, block, sizeof block));
            if (size < 0)
                return std::nullopt;
            if (size == 0)
                return text;
            text.append(block, static_cast<std::size_t>(size));
        }
    }

private:
    int mNumber;
};

/// The version of the file, which is the default one while there is none.
struct StoreText
{
    Session::Version version;
    std::optional<std::string> text; ///< none when it is the version in hand already
};

/// The file's text, unless it is still inKnown. The version and the text come from one open file.
std::optional<StoreText> ReadStore(const std::optional<Session::Version>& inKnown)
{
    const OpenFile file(StorePath());
    struct stat status = {};
    if (file.Number() < 0 || fstat(file.Number(), &status) != 0) {
        if (errno != ENOENT)
            return std::nullopt;
        return StoreText{{}, std::string()};
    }
    // A file beyond what a store can hold is refused before it is read, and again if it grew meanwhile.
    if (!S_ISREG(status.st_mode) || static_cast<std::uint64_t>(status.st_size) > IniFile::kMaxSize)
        return std::nullopt;
    const Session::Version version = VersionOf(status);
    if (inKnown == version)
        return StoreText{version, std::nullopt};
    std::optional<std::string> text = file.ReadAll();
    if (!text || text->size() > IniFile::kMaxSize)
        return std::nullopt;
    return StoreText{version, std::move(*text)};
}

bool WriteStore(const std::string& inText)
{
    return ReplaceFile(StorePath(), inText);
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
    if (const Result result = ReadUnlessRead(); result != kSuccess)
        return result;
    const auto keys = mFile.GetKeys(inSection);
    *outKeys = keys ? Keep(*keys) : nullptr;
    return keys ? kSuccess : kNotFound;
}

Result Session::GetValue(Text inSection, Text inKey, Text* outValue)
{
    if (const Result result = ReadUnlessRead(); result != kSuccess)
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
    std::optional<StoreText> store = ReadStore(mVersion);
    if (!store)
        return kFileError;
    if (store->text) {
        mFile = IniFile(std::move(*store->text));
        mVersion = store->version;
    }
    return kSuccess;
}

Result Session::ReadUnlessRead()
{
    return mVersion ? kSuccess : Read();
}

Result Session::Change(const std::function<Result(IniFile&)>& inChange)
{
    if (const Result result = Read(); result != kSuccess)
        return result;
    IniFile changed = mFile;
    if (const Result result = inChange(changed); result != kSuccess)
        return result;
    if (!WriteStore(changed.GetText()))
        return kFileError;
    // Somebody may have changed the file again since, so the next listing reads it once more.
    mFile = std::move(changed);
    mVersion.reset();
    return kSuccess;
}

/// Equal texts and lists are kept once, so reading the store again and again takes no further memory.
Text Session::Keep(const std::string& inText)
{
    return mTexts.Keep(inText);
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
