#include "PresetCacheFile.h"

#include "TimeStamps.h"

#include <ortiva/Results.h>

#include <host/foundation/ClassFactory.h>
#include <host/foundation/Localizer.h>
#include <host/foundation/Preferences.h>
#include <host/project/XMLFile.h>

namespace Ortiva {
namespace {

using KOV::foundation::CPreferences;
using tzacore::filesupport::Dir;
using tzacore::filesupport::File;

constexpr std::string_view kPreferenceSection = "KOV";
constexpr std::string_view kLanguagePreference = "PresetLanguage";

constexpr std::string_view kNodeName = "Key";
constexpr std::string_view kFolderKey = "DirectoryPath";
constexpr std::string_view kNameKey = "PresetName";
constexpr std::string_view kIDKey = "PresetID";
constexpr std::string_view kClassIDKey = "PresetClassID";
constexpr std::string_view kFileTypeKey = "PresetFileType";
constexpr std::string_view kPathKey = "PresetPath";
constexpr std::string_view kTimeKey = "PresetModifiedTime";

File CacheFile()
{
    return {Dir::PrefDir(), u"PresetCache.xml"};
}

/// The names in the file are localized, so it is good for one language only.
bool IsForCurrentLanguage()
{
    const auto section = CPreferences::GetInstance().GetSection(kPreferenceSection);
    return section && section->GetValue(kLanguagePreference) == ZUL::GetLanguageID();
}

bool StoreCurrentLanguage()
{
    const auto section = CPreferences::GetInstance().CreateSection(kPreferenceSection);
    return IsForCurrentLanguage() || section.SetValue(kLanguagePreference, ZUL::GetLanguageID());
}

template <class T>
T ReadOrDefault(const CV::DataReader& inNode, std::string_view inKey)
{
    T value{};
    inNode.ReadValue(inKey, value);
    return value;
}

/// Passes over a child that holds garbage.
template <class Reader>
void ReadEachChild(const CV::DataReader& inParent, Reader inRead)
{
    for (std::uint32_t index = 0;; ++index) {
        try {
            const std::optional<CV::DataReader> child = inParent.ReadIndexedGroup(index);
            if (!child)
                return;
            inRead(*child);
        } catch (const CV::exSerializeableTypeMismatch&) {
            continue;
        }
    }
}

void ReadProxy(const CV::DataReader& inNode, ProxiesByPath& ioProxies)
{
    const std::optional<TimeStamp> time = TextToTimeStamp(ReadOrDefault<std::u16string>(inNode, kTimeKey));
    if (!time)
        return;
    const auto path = ReadOrDefault<std::u16string>(inNode, kPathKey);
    // The file holds the records in the order of their paths, so each goes at the end.
    ioProxies.try_emplace(ioProxies.end(), path, ReadOrDefault<std::u16string>(inNode, kNameKey),
                          ReadOrDefault<Guid>(inNode, kIDKey),
                          ReadOrDefault<std::uint32_t>(inNode, kClassIDKey),
                          ReadOrDefault<std::uint32_t>(inNode, kFileTypeKey),
                          /*inPreset=*/nullptr, path, *time);
}

void ReadFolder(const CV::DataReader& inNode, ProxiesByFolder& ioFolders)
{
    ProxiesByPath& proxies = ioFolders[ReadOrDefault<std::u16string>(inNode, kFolderKey)];
    ReadEachChild(inNode, [&](const CV::DataReader& inChild) { ReadProxy(inChild, proxies); });
}

void WriteProxy(CV::DataWriter inNode, const ProxyPreset& inProxy)
{
    inNode.WriteValue(kNameKey, inProxy.GetPresetName());
    inNode.WriteValue(kIDKey, inProxy.GetUniqueID());
    inNode.WriteValue(kClassIDKey, inProxy.GetExporterClassID());
    inNode.WriteValue(kFileTypeKey, inProxy.GetExporterFileType());
    inNode.WriteValue(kPathKey, inProxy.GetPresetFilePath());
    inNode.WriteValue(kTimeKey, TimeStampToText(inProxy.GetCachedTimeStamp()));
}

void WriteFolder(CV::DataWriter inNode, const std::u16string& inFolder, const ProxiesByPath& inProxies)
{
    inNode.WriteValue(kFolderKey, inFolder);
    std::uint32_t index = 0;
    for (const auto& [path, proxy] : inProxies)
        WriteProxy(inNode.WriteIndexedGroup(kNodeName, index++), proxy);
}

} // namespace

ProxiesByFolder LoadPresetCacheFile()
{
    ProxiesByFolder folders;
    if (!IsForCurrentLanguage() || !CacheFile().Exists())
        return folders;
    const auto reader = ZUL::RequireInstance<CV::IXMLFileReader>(CV::kXMLFileReaderClassID);
    if (Succeeded(reader->ReadFromFile(CacheFile().FullPath())))
        ReadEachChild(reader->GetRootReader(),
                      [&](const CV::DataReader& inChild) { ReadFolder(inChild, folders); });
    return folders;
}

void SavePresetCacheFile(const ProxiesByFolder& inProxies)
{
    const auto writer = ZUL::RequireInstance<CV::IXMLFileWriter>(CV::kXMLFileWriterClassID);
    std::uint32_t index = 0;
    for (const auto& [folder, proxies] : inProxies)
        WriteFolder(writer->GetRootWriter().WriteIndexedGroup(kNodeName, index++), folder, proxies);

    // The user's own file, which may be a link kept elsewhere.
    const bool saved = Succeeded(
        writer->WriteToFile(CacheFile().FullPath(), {.links = tzacore::filesupport::LinkRule::kFollowLink}));

    // The new file must not pass for one of the earlier language.
    if (saved && !StoreCurrentLanguage())
        CacheFile().Delete();
}

} // namespace Ortiva
