#pragma once

#include "HashIndex.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Lodo {

/// A text of "[section]" and "key=value" lines, with comments behind "#" or ";". Blanks around names and
/// values do not count, and of a key given twice the last value does. A change leaves all other lines as they
/// are. Reading a section's keys or a value takes the same time however long the file is; a change takes time
/// in proportion to the file. The file costs its text and about thirty bytes for each section and key.
class IniFile
{
public:
    using Names = std::vector<std::string>;

    /// The longest text that a file holds.
    static constexpr std::size_t kMaxSize = UINT32_MAX;

    /// inText is at most kMaxSize long.
    explicit IniFile(std::string inText = {});
    IniFile(const IniFile&) = default;
    IniFile(IniFile&&) = default;

    /// Releases all that this held: a text moved in place of a longer one would keep that one's room.
    IniFile& operator=(IniFile inOther) noexcept;

    /// Each line ends with a line feed.
    const std::string& GetText() const { return mText; }

    /// In the order of the file, each once.
    Names GetSections() const;
    std::optional<Names> GetKeys(std::string_view inSection) const;
    std::optional<std::string> GetValue(std::string_view inSection, std::string_view inKey) const;

    /// False for texts that would not read back as they were given, and when the file would grow beyond
    /// kMaxSize.
    bool SetValue(const std::string& inSection, const std::string& inKey, const std::string& inValue);

    /// False when there is no such key.
    bool RemoveValue(std::string_view inSection, std::string_view inKey);

private:
    using Position = HashIndex::Position;
    static constexpr Position kNone = UINT32_MAX;

    /// A piece of mText.
    struct Span
    {
        Position offset = 0;
        Position size = 0;
    };

    struct Section
    {
        Span name;
        Position firstKey = kNone; ///< its keys, in the order of the file, as a chain through mKeys
        Position lastKey = kNone;
    };

    struct Key
    {
        Position section = 0;
        Span name;
        Span value; ///< the last one given
        Position next = kNone;
    };

    void Index();
    Position SectionAt(Span inName);
    void AddKey(Position inSection, Span inName, Span inValue);
    std::optional<Position> FindSection(std::string_view inName) const;
    std::optional<Position> FindKey(Position inSection, std::string_view inName) const;
    std::size_t HashOfKey(Position inSection, std::string_view inName) const;
    std::string_view Text(Span inSpan) const;
    std::string Without(std::string_view inSection, std::string_view inKey,
                        std::size_t* outEndOfSection) const;

    std::string mText;
    std::vector<Section> mSections; ///< in the order of the file, the empty name of lines before any first
    std::vector<Key> mKeys;
    HashIndex mSectionIndex; ///< of mSections by name
    HashIndex mKeyIndex;     ///< of mKeys by section and name
};

} // namespace Lodo
