#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Lodo {

/// A text of "[section]" and "key=value" lines, with comments behind "#" or ";". Blanks around names and
/// values do not count, and of a key given twice the last value does. A change leaves all other lines as they
/// are. Reading a section's keys or a value takes the same time however long the file is.
class IniFile
{
public:
    using Names = std::vector<std::string>;

    explicit IniFile(const std::string& inText = {});
    std::string GetText() const;

    /// In the order of the file, each once.
    Names GetSections() const;
    std::optional<Names> GetKeys(std::string_view inSection) const;
    std::optional<std::string> GetValue(std::string_view inSection, std::string_view inKey) const;

    /// False for texts that would not read back as they were given.
    bool SetValue(const std::string& inSection, const std::string& inKey, const std::string& inValue);

    /// False when there is no such key.
    bool RemoveValue(std::string_view inSection, std::string_view inKey);

private:
    using NameIndex = std::size_t;

    struct Line
    {
        std::string text;
        NameIndex section = 0; ///< the one that it opens or stands in, as an index of mSectionTexts
        std::string key;       ///< empty unless it holds a value
        std::string value;
    };

    struct Section
    {
        Names keys;
        std::unordered_map<std::string, std::string> values;
    };

    void Append(const std::string& inText);
    void Index();
    NameIndex IndexOfName(const std::string& inSection);
    bool Holds(const Line& inLine, std::string_view inSection, std::string_view inKey) const;

    std::vector<Line> mLines;

    /// Each section's name once, however many lines stand in it, so that a store's memory grows with its
    /// size. The first is the empty name of the lines before any section.
    std::vector<std::string> mSectionTexts{std::string()};
    std::unordered_map<std::string, NameIndex> mSectionIndexes{{std::string(), 0}};

    /// Built from the lines after each change.
    Names mSectionNames;
    std::unordered_map<std::string, Section> mSections;
};

} // namespace Lodo
