#include "IniFile.h"

#include <algorithm>
#include <functional>

namespace Lodo {
namespace {

std::string_view Trim(std::string_view inText)
{
    constexpr std::string_view kBlanks = " \t\r";
    inText.remove_prefix(std::min(inText.find_first_not_of(kBlanks), inText.size()));
    return inText.substr(0, inText.find_last_not_of(kBlanks) + 1);
}

/// What one line of the text says; the names are pieces of that line.
struct Line
{
    enum Kind
    {
        kOther, ///< a blank line, a comment or anything else that holds no value
        kOpening,
        kValue,
    };

    Kind kind = kOther;
    std::string_view name; ///< of the section that it opens, or of its key
    std::string_view value;
};

Line Parse(std::string_view inLine)
{
    const std::string_view text = Trim(inLine);
    if (text.starts_with('[') && text.ends_with(']'))
        return {Line::kOpening, Trim(text.substr(1, text.size() - 2))};
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos || text.starts_with('#') || text.starts_with(';'))
        return {};
    const std::string_view key = Trim(text.substr(0, equals));
    return key.empty() ? Line() : Line{Line::kValue, key, Trim(text.substr(equals + 1))};
}

/// Calls inVisit (line without its line feed) for each line of inText, which ends with a line feed.
void ForEachLine(std::string_view inText, const std::function<void(std::string_view)>& inVisit)
{
    for (std::size_t begin = 0; begin < inText.size();) {
        const std::size_t end = inText.find('\n', begin);
        inVisit(inText.substr(begin, end - begin));
        begin = end + 1;
    }
}

} // namespace

IniFile::IniFile(std::string inText) : mText(std::move(inText))
{
    if (!mText.empty() && !mText.ends_with('\n'))
        mText += '\n';
    mText.shrink_to_fit();
    Index();
}

IniFile& IniFile::operator=(IniFile inOther) noexcept
{
    mText.swap(inOther.mText);
    mSections.swap(inOther.mSections);
    mKeys.swap(inOther.mKeys);
    std::swap(mSectionIndex, inOther.mSectionIndex);
    std::swap(mKeyIndex, inOther.mKeyIndex);
    return *this;
}

void IniFile::Index()
{
    mSections.clear();
    mKeys.clear();
    mSectionIndex.Clear();
    mKeyIndex.Clear();
    const auto spanOf = [&](std::string_view inPiece) {
        return Span{static_cast<Position>(inPiece.data() - mText.data()),
                    static_cast<Position>(inPiece.size())};
    };
    // A section may come back further down; its keys are those of all its parts.
    Position section = kNone;
    ForEachLine(mText, [&](std::string_view inLine) {
        const Line line = Parse(inLine);
        if (line.kind == Line::kOpening)
            section = SectionAt(spanOf(line.name));
        else if (section == kNone)
            section = SectionAt({});
        if (line.kind == Line::kValue)
            AddKey(section, spanOf(line.name), spanOf(line.value));
    });
    mSections.shrink_to_fit();
    mKeys.shrink_to_fit();
}

IniFile::Position IniFile::SectionAt(Span inName)
{
    if (const auto found = FindSection(Text(inName)))
        return *found;
    mSections.push_back({inName});
    return mSectionIndex.Add(HashIndex::HashOf(Text(inName)), [&](Position inSection) {
        return HashIndex::HashOf(Text(mSections[inSection].name));
    });
}

void IniFile::AddKey(Position inSection, Span inName, Span inValue)
{
    if (const auto found = FindKey(inSection, Text(inName))) {
        mKeys[*found].value = inValue;
        return;
    }
    mKeys.push_back({inSection, inName, inValue});
    const Position key = mKeyIndex.Add(HashOfKey(inSection, Text(inName)), [&](Position inKey) {
        return HashOfKey(mKeys[inKey].section, Text(mKeys[inKey].name));
    });
    Section& section = mSections[inSection];
    (section.lastKey == kNone ? section.firstKey : mKeys[section.lastKey].next) = key;
    section.lastKey = key;
}

std::optional<IniFile::Position> IniFile::FindSection(std::string_view inName) const
{
    return mSectionIndex.Find(HashIndex::HashOf(inName),
                              [&](Position inSection) { return Text(mSections[inSection].name) == inName; });
}

std::optional<IniFile::Position> IniFile::FindKey(Position inSection, std::string_view inName) const
{
    return mKeyIndex.Find(HashOfKey(inSection, inName), [&](Position inKey) {
        return mKeys[inKey].section == inSection && Text(mKeys[inKey].name) == inName;
    });
}

std::size_t IniFile::HashOfKey(Position inSection, std::string_view inName) const
{
    constexpr std::size_t kSpread = 0x9e3779b97f4a7c15;
    return HashIndex::HashOf(inName) ^ (inSection * kSpread);
}

std::string_view IniFile::Text(Span inSpan) const
{
    return std::string_view(mText).substr(inSpan.offset, inSpan.size);
}

IniFile::Names IniFile::GetSections() const
{
    Names names;
    for (const Section& section : mSections) {
        if (section.name.size != 0)
            names.emplace_back(Text(section.name));
    }
    return names;
}

std::optional<IniFile::Names> IniFile::GetKeys(std::string_view inSection) const
{
    const auto section = FindSection(inSection);
    if (!section)
        return std::nullopt;
    Names keys;
    for (Position key = mSections[*section].firstKey; key != kNone; key = mKeys[key].next)
        keys.emplace_back(Text(mKeys[key].name));
    return keys;
}

std::optional<std::string> IniFile::GetValue(std::string_view inSection, std::string_view inKey) const
{
    const auto section = FindSection(inSection);
    const auto key = section ? FindKey(*section, inKey) : std::nullopt;
    return key ? std::optional<std::string>(Text(mKeys[*key].value)) : std::nullopt;
}

/// The text without the lines that hold inKey in inSection. outEndOfSection is where the last line that
/// stands in inSection ends in it, or npos when there is none.
std::string IniFile::Without(std::string_view inSection, std::string_view inKey,
                             std::size_t* outEndOfSection) const
{
    std::string text;
    text.reserve(mText.size());
    *outEndOfSection = std::string::npos;
    std::string_view section; // lines before any section stand in the empty name
    ForEachLine(mText, [&](std::string_view inLine) {
        const Line line = Parse(inLine);
        if (line.kind == Line::kOpening)
            section = line.name;
        const bool isInSection = section == inSection;
        if (!isInSection || line.kind != Line::kValue || line.name != inKey)
            text.append(inLine).append(1, '\n');
        if (isInSection)
            *outEndOfSection = text.size();
    });
    return text;
}

bool IniFile::SetValue(const std::string& inSection, const std::string& inKey, const std::string& inValue)
{
    const std::string opening = '[' + inSection + "]\n";
    const std::string value = inKey + '=' + inValue + '\n';
    const IniFile addition(opening + value);
    if (inSection.empty() || std::count(addition.mText.begin(), addition.mText.end(), '\n') != 2 ||
        addition.GetValue(inSection, inKey) != inValue ||
        mText.size() + opening.size() + value.size() > kMaxSize)
        return false;

    std::size_t endOfSection = 0;
    std::string text = Without(inSection, inKey, &endOfSection);
    if (endOfSection == std::string::npos)
        text += opening + value;
    else
        text.insert(endOfSection, value);
    mText = std::move(text);
    Index();
    return true;
}

bool IniFile::RemoveValue(std::string_view inSection, std::string_view inKey)
{
    std::size_t endOfSection = 0;
    std::string text = Without(inSection, inKey, &endOfSection);
    if (text.size() == mText.size())
        return false;
    mText = std::move(text);
    Index();
    return true;
}

} // namespace Lodo
