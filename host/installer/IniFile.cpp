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
    // Each name is looked up once, so that a long one costs its length once, not once for each line.
    std::vector<Section*> sectionsByIndex(mSectionTexts.size());
    for (const Line& line : mLines) {
        // A section may come back further down; its keys are those of all its parts.
        Section*& section = sectionsByIndex[line.section];
        if (!section) {
            const std::string& name = mSectionTexts[line.section];
            section = &mSections[name];
            if (!name.empty())
                mSectionNames.push_back(name);
        }
        if (line.key.empty())
            continue;
        const auto [value, isNewKey] = section->values.insert_or_assign(line.key, line.value);
        if (isNewKey)
            section->keys.push_back(line.key);
    }
}

IniFile::NameIndex IniFile::IndexOfName(const std::string& inSection)
{
    const auto [index, isNew] = mSectionIndexes.try_emplace(inSection, mSectionTexts.size());
    if (isNew)
        mSectionTexts.push_back(inSection);
    return index->second;
}

bool IniFile::Holds(const Line& inLine, std::string_view inSection, std::string_view inKey) const
{
    return !inLine.key.empty() && mSectionTexts[inLine.section] == inSection && inLine.key == inKey;
}

void IniFile::Append(const std::string& inText)
{
    Line line{inText, mLines.empty() ? 0 : mLines.back().section};
    const std::string_view text = Trim(inText);
    const std::size_t equals = text.find('=');
    if (text.starts_with('[') && text.ends_with(']')) {
        line.section = IndexOfName(std::string(Trim(text.substr(1, text.size() - 2))));
    } else if (equals != std::string_view::npos && !text.starts_with('#') && !text.starts_with(';')) {
        line.key = Trim(text.substr(0, equals));
        line.value = Trim(text.substr(equals + 1));
    } else if (!mLines.empty() && mLines.back().key.empty()) {
        // A blank line or a comment changes nothing, and a change never goes between it and the line before
        // unless that holds a value; so a run of them is one line, and a store of blank lines costs no more
        // memory than its text.
        mLines.back().text.append(1, '\n').append(inText);
        return;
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
    Line opening = addition.mLines.front();
    Line value = addition.mLines.back();
    opening.section = value.section = IndexOfName(inSection);
    const auto last = std::find_if(mLines.rbegin(), mLines.rend(),
                                   [&](const Line& inLine) { return inLine.section == value.section; });
    if (last == mLines.rend()) {
        mLines.push_back(std::move(opening));
        mLines.push_back(std::move(value));
    } else {
        mLines.insert(last.base(), std::move(value));
    }
    Index();
    return true;
}

bool IniFile::RemoveValue(std::string_view inSection, std::string_view inKey)
{
    if (std::erase_if(mLines, [&](const Line& inLine) { return Holds(inLine, inSection, inKey); }) == 0)
        return false;
    Index();
    return true;
}

} // namespace Lodo
