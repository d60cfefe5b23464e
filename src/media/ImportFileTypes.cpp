/*
 * Turns the importers' file type records into a list of descriptions with normalized extensions.
 * CollectFileTypes picks the records, and MakeFileType splits and cleans the pattern list of each.
 * GetSupportedImportFileTypes runs this over the registered importers and keeps the list for later
 * calls.
 */
#include "ImportFileTypes.h"

#include "MediaAccess.h"
#include "StringTokenizer.h"

namespace Ortiva {
namespace {

// Brings patterns to one spelling: "*.mov" and "mov" both become "MOV". Only the letters a to z
// are raised, whatever the locale.
std::u16string NormalizeExtension(std::u16string_view inPattern)
{
    constexpr std::u16string_view kAnyName = u"*.";
    if (inPattern.find(kAnyName) != std::u16string_view::npos)
        inPattern.remove_prefix(kAnyName.size());

    std::u16string extension(inPattern);
    for (char16_t& letter : extension) {
        if (letter >= u'a' && letter <= u'z')
            letter -= u'a' - u'A';
    }
    return extension;
}

FileType MakeFileType(const Zorrin::ImporterFileType& inRecord)
{
    FileType type{.description = inRecord.description};
    for (StringTokenizer patterns(inRecord.extensions, u';'); !patterns.IsAtEnd();) {
        if (const std::u16string_view pattern = patterns.NextToken(); !pattern.empty())
            type.extensions.insert(NormalizeExtension(pattern));
    }
    return type;
}

} // namespace

std::vector<FileType> CollectFileTypes(const std::vector<InterfaceRef<Zorrin::IImporter>>& inImporters)
{
    std::vector<FileType> types;
    std::set<std::u16string> descriptions;
    for (const auto& importer : inImporters) {
        for (const Zorrin::ImporterFileType& record : importer->GetFileTypes()) {
            // The order of the tests matters: a record without extensions must not claim its
            // description, or a later record with the same description and real extensions would
            // be dropped.
            if (!record.extensions.empty() && descriptions.insert(record.description).second)
                types.push_back(MakeFileType(record));
        }
    }
    return types;
}

void GetSupportedImportFileTypes(std::vector<FileType>& outTypes)
{
    static std::vector<FileType> cache;
    // An empty list does not count as cached, so the importers are asked again until one offers a
    // type.
    if (cache.empty())
        cache = CollectFileTypes(GetImporterRegistry()->GetImporters());
    outTypes = cache;
}

} // namespace Ortiva
