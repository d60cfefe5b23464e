#include "os/UserIds.h"

#include "core/ProcessWide.h"
#include "os/Crypto.h"
#include "os/Descriptor.h"
#include "os/Environment.h"
#include "os/Files.h"

#include <algorithm>
#include <tuple>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace TqObjects::os {
namespace {

constexpr std::string_view kKeyPath = R"(Software\Vantrel\IAC)";
constexpr std::size_t kLongestCachedId = 40;

/// Whoever holds the ids' file writes a few bytes; one that takes longer is stopped, and the ids stay
/// unknown.
constexpr std::chrono::seconds kLongestIdsWait(10);

ProcessWide<TqString> gUserId;
ProcessWide<TqString> gDigestKey;

TqString cachedId(ProcessWide<TqString>& ioCache, std::string_view inValueName)
{
    TqString id = ioCache.get();
    if (id.empty()) {
        id = readOrCreateRegistryId(getConfigurationFolder(), kKeyPath, inValueName);
        if (id.length() <= kLongestCachedId)
            ioCache.exchange(id);
    }
    return id;
}

TqString pathOfKey(const TqString& inRoot, const TqString& inKeyPath)
{
    std::string names(inKeyPath);
    std::replace(names.begin(), names.end(), '\\', getPathSeparator());
    return concat(inRoot, getPathSeparator(), names);
}

/// The file holds one "name=value" to a line.
std::optional<TqString> findValue(std::string_view inContent, const TqString& inName)
{
    while (!inContent.empty()) {
        std::string_view line = takeUpTo(inContent, '\n');
        if (inName == takeUpTo(line, '='))
            return line;
    }
    return std::nullopt;
}

TqString appendRandomId(const Descriptor& inFile, const TqString& inContent, const TqString& inName)
{
    const TqString id = makeRandomId();
    const TqString line =
        concat(inContent.empty() || inContent.endsWith("\n") ? "" : "\n", inName, '=', id, '\n');
    if (!id.empty() && inFile.writeAt(inContent.length(), std::as_bytes(std::span(line.view()))) &&
        fsync(inFile.number()) == 0)
        return id;

    // Half a line would pass for a short id.
    std::ignore = ftruncate(inFile.number(), static_cast<off_t>(inContent.length()));
    return {};
}

} // namespace

void initUserIds()
{
    getUserId();
    getKeyForDigest();
}

void releaseUserIds()
{
    gUserId.exchange({});
    gDigestKey.exchange({});
}

TqString getUserId()
{
    return cachedId(gUserId, "UserID");
}

TqString getKeyForDigest()
{
    return cachedId(gDigestKey, "MD5ID");
}

TqString userDigest(std::string_view inText)
{
    return keyedDigest(inText, getKeyForDigest());
}

TqString readOrCreateRegistryId(const TqString& inRoot, const TqString& inKeyPath,
                                const TqString& inValueName)
{
    const TqString path = pathOfKey(inRoot, inKeyPath);
    if (inRoot.empty() || !makeDirectory(folderOf(path)))
        return {};
    Descriptor file(path, O_RDWR | O_CREAT);
    if (!file.lockByte(0, kLongestIdsWait) || fchmod(file.number(), S_IRUSR | S_IWUSR) != 0)
        return {};

    const TqString content = file.readAll();
    const auto id = findValue(content, inValueName);
    return id ? *id : appendRandomId(file, content, inValueName);
}

} // namespace TqObjects::os
