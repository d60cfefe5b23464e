#include "os/ProgramInformationFile.h"

#include "os/Library.h"

namespace TqObjects::os {
namespace {

constexpr const char* kBasicGroup = "MICROSOFT PIFEX";
constexpr int kGroupSize = 370;
constexpr std::size_t kProgramOffset = 36;

struct PifManager
{
    Library library = loadLibrary("shell32.dll");
    void* (*open)(const char16_t* inApplication, const char16_t* inFile, unsigned, unsigned) = nullptr;
    int (*get)(void* inProperties, const char* inGroup, void* outBytes, int inSize, unsigned) = nullptr;
    void* (*close)(void* inProperties, unsigned) = nullptr;

    bool findEntries()
    {
        getLibraryEntry(library, "PifMgr_OpenProperties", open);
        getLibraryEntry(library, "PifMgr_GetProperties", get);
        getLibraryEntry(library, "PifMgr_CloseProperties", close);
        return open && get && close;
    }
};

} // namespace

TqString readProgramOfPif(const TqString& inPath)
{
    PifManager manager;
    if (!manager.findEntries())
        return {};

    std::u16string path(inPath.length() + 1, u'\0');
    inPath.toUTF16(path.data(), static_cast<int>(path.size()));
    void* const properties = manager.open(path.c_str(), path.c_str(), 0, 0);
    if (!properties)
        return {};
    char group[kGroupSize] = {};
    const int size = manager.get(properties, kBasicGroup, group, kGroupSize, 0);
    manager.close(properties, 0);
    return size > 0 && size <= kGroupSize ? programOfPifProperties(std::string_view(group, size))
                                          : TqString();
}

TqString programOfPifProperties(std::string_view inProperties)
{
    // The group's last byte is optional.
    if (inProperties.size() != kGroupSize && inProperties.size() != kGroupSize - 1)
        return {};
    inProperties.remove_prefix(kProgramOffset);
    return takeUpTo(inProperties, '\0');
}

} // namespace TqObjects::os
