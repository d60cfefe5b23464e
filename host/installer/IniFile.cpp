#include "IniFile.h"

#include <algorithm>
#include <sstream>

namespace Lodo {
namespace {

std::string_view Trim(std::string_view inText)
{
    constexpr std::string_view kBlanks = " \t\r";
    inText.remove_prefix(std::min(inText.find_first_not_of(kBlanks), inText.size()));
    return inText.substr(0, inText.find_last_not_of(kBlanks) + 1);
}

} // namespace

IniFile::IniFile(const std::string& inText)
{
    std::istringstream lines(inText);
    for (std::string line; std::getline(lines, line);)
        Append(line);
    Index();
}

void IniFile::Index()
{
    mSectionNames.clear();
    mSections.clear();
    for (const Line& line : mLines) {
        // A section may come back further down; its keys are those of all its parts.
        const auto [section, isNew] = mSections.try_emplace(line.section);
        if (isNew && !line.section.empty())
            mSectionNames.push_back(line.section);
        if (line.key.empty())
            continue;
        const auto [value, isNewKey] = section->second.values.insert_or_assign(line.key, line.value);
        if (isNewKey)
            section->second.keys.push_back(line.key);
    }
}

void IniFile::Append(const std::string& inText)
{
    Line line{inText, mLines.empty() ? std::string() : mLines.back().section};
    const std::string_view text = Trim(inText);
    const std::size_t equals = text.find('=');
    if (text.starts_with('[') && text.ends_with(']')) {
        line.section = Trim(text.substr(1, text.size() - 2));
    } else if (equals != std::string_view::npos && !text.starts_with('#') && !text.starts_with(';')) {
        line.key = Trim(text.substr(0, equals));
        line.value = Trim(text.substr(equals + 1));
    }
    mLines.push_back(std::move(line));
}

std::string IniFile::GetText() const
{
    std::string text;
    for (const Line& line : mLines)
        text += line.text + '\n';
    return text;
}

IniFile::Names IniFile::GetSections() const
{
    return mSectionNames;
}

std::optional<IniFile::Names> IniFile::GetKeys(std::string_view inSection) const
{
    const auto section = mSections.find(std::string(inSection));
    return section == mSections.end() ? std::nullopt : std::optional(section->second.keys);
}

std::optional<std::string> IniFile::GetValue(std::string_view inSection, std::string_view inKey) const
{
    const auto section = mSections.find(std::string(inSection));
    if (section == mSections.end())
        return std::nullopt;
    const auto value = section->second.values.find(std::string(inKey));
    return value == section->second.values.end() ? std::nullopt : std::optional(value->second);
}

bool IniFile::SetValue(const std::string& inSection, const std::string& inKey, const std::string& inValue)
{
    const IniFile addition('[' + inSection + "]\n" + inKey + '=' + inValue);
    if (inSection.empty() || addition.mLines.size() != 2 || addition.GetValue(inSection, inKey) != inValue)
        return false;

    RemoveValue(inSection, inKey);
    const auto last = std::find_if(mLines.rbegin(), mLines.rend(),
                                   [&](const Line& inLine) { return inLine.section == inSection; });
    if (last == mLines.rend())
        mLines.insert(mLines.end(), addition.mLines.begin(), addition.mLines.end());
    else
        mLines.insert(last.base(), addition.mLines.back());
    Index();
    return true;
}

bool IniFile::RemoveValue(std::string_view inSection, std::string_view inKey)
{
    if (std::erase_if(mLines, [&](const Line& inLine) { return inLine.Holds(inSection, inKey); }) == 0)
        return false;
    Index();
    return true;
}

} // namespace Lodo
