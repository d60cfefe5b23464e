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
    struct Line
    {
        std::string text;
        std::string section; ///< the one that it opens or stands in
        std::string key;     ///< empty unless it holds a value
        std::string value;

        bool Holds(std::string_view inSection, std::string_view inKey) const
        {
            return !key.empty() && section == inSection && key == inKey;
        }
    };

    struct Section
    {
        Names keys;
        std::unordered_map<std::string, std::string> values;
    };

    void Append(const std::string& inText);
    void Index();

    std::vector<Line> mLines;

    /// Built from the lines after each change.
    Names mSectionNames;
    std::unordered_map<std::string, Section> mSections;
};

} // namespace Lodo
