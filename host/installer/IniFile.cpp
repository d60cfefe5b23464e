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

void AddOnce(IniFile::Names& ioNames, const std::string& inName)
{
    if (!inName.empty() && std::find(ioNames.begin(), ioNames.end(), inName) == ioNames.end())
        ioNames.push_back(inName);
}

} // namespace

IniFile::IniFile(const std::string& inText)
{
    std::istringstream lines(inText);
    for (std::string line; std::getline(lines, line);)
        Append(line);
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
    Names sections;
    for (const Line& line : mLines)
        AddOnce(sections, line.section);
    return sections;
}

std::optional<IniFile::Names> IniFile::GetKeys(std::string_view inSection) const
{
    std::optional<Names> keys;
    for (const Line& line : mLines) {
        if (line.section == inSection)
            AddOnce(keys ? *keys : keys.emplace(), line.key);
    }
    return keys;
}

std::optional<std::string> IniFile::GetValue(std::string_view inSection, std::string_view inKey) const
{
    const auto line = std::find_if(mLines.rbegin(), mLines.rend(),
                                   [&](const Line& inLine) { return inLine.Holds(inSection, inKey); });
    return line == mLines.rend() ? std::nullopt : std::optional(line->value);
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
    return true;
}

bool IniFile::RemoveValue(std::string_view inSection, std::string_view inKey)
{
    return std::erase_if(mLines, [&](const Line& inLine) { return inLine.Holds(inSection, inKey); }) != 0;
}

} // namespace Lodo
