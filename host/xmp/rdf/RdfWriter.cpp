#include "RdfWriter.h"

#include "NameHash.h"
#include "Prefixes.h"
#include "RdfSyntax.h"

#include <host/foundation/Xml.h>

#include <algorithm>
#include <unordered_set>

namespace VantrelXMP {
namespace {

/// Scanners find a packet by this header, and tell its encoding from the byte-order mark in it.
constexpr std::string_view kPacketHeader = R"(<?xpacket begin=")"
                                           "\xEF\xBB\xBF"
                                           R"(" id="W5M0MpCehiHzreSzNTczkc9d"?>)";
constexpr std::string_view kPacketTrailer = R"(<?xpacket end="w"?>)";
constexpr Name kWrapperElement{kWrapperNamespace, "xmpmeta"};
constexpr std::size_t kDeepestIndent = 8;

/// Fields beyond these are written as elements: a reader holds all the attributes of an element at once, and
/// at a cost of many times their size.
constexpr std::size_t kMostAttributes = 64;

/// For the same reason, a packet of more namespaces declares each on the properties that use it, not all on
/// the description.
constexpr std::size_t kMostDeclaredOnTheDescription = 64;

struct KeyedHash
{
    std::size_t operator()(std::string_view inText) const { return HashOf(inText); }
};

/// Namespace URIs, told apart by their texts.
using Spaces = std::unordered_set<std::string_view, KeyedHash>;

void CollectSpaces(const Node& inNode, Spaces& ioSpaces)
{
    if (const std::string_view uri = inNode.name.Get().space.uri; !IsDeclaredAroundProperties(uri))
        ioSpaces.insert(uri);
    for (const Node& child : inNode.children)
        CollectSpaces(child, ioSpaces);
    for (const Node& qualifier : inNode.qualifiers)
        CollectSpaces(qualifier, ioSpaces);
}

/// The one qualifier that is written as an attribute.
bool IsLanguage(const Node& inQualifier)
{
    return inQualifier.name.Get() == xml::kLang && inQualifier.kind == Node::Kind::kText &&
           inQualifier.qualifiers.empty();
}

/// Such a field is written as an attribute, which is shorter: files reserve little room for a packet.
bool IsPlainText(const Node& inField)
{
    const std::string_view uri = inField.name.Get().space.uri;
    return inField.kind == Node::Kind::kText && inField.qualifiers.empty() && uri != rdf::kNamespace.uri &&
           uri != xml::kNamespace.uri;
}

/// Text that is written, or only measured, so that the text can be given all its room at once: a packet may
/// be large, and a string that grows leaves what it outgrew behind.
class Output
{
public:
    /// Measures.
    Output() = default;

    explicit Output(std::size_t inRoom) : mIsMeasuring(false) { mText.reserve(inRoom); }

    Output& operator+=(std::string_view inText) { return append(inText); }
    Output& operator+=(char inCharacter) { return append(1, inCharacter); }

    Output& append(std::string_view inText)
    {
        mSize += inText.size();
        if (!mIsMeasuring)
            mText += inText;
        return *this;
    }

    Output& append(std::size_t inCount, char inCharacter)
    {
        mSize += inCount;
        if (!mIsMeasuring)
            mText.append(inCount, inCharacter);
        return *this;
    }

    /// A long text is measured a piece at a time, each ending before a character.
    void AppendEscaped(std::string_view inText)
    {
        if (!mIsMeasuring) {
            const std::size_t before = mText.size();
            tzacore::xml::AppendEscaped(mText, inText);
            mSize += mText.size() - before;
            return;
        }
        constexpr std::size_t kPiece = 4096;
        while (!inText.empty()) {
            std::size_t end = std::min(kPiece, inText.size());
            while (end < inText.size() && end > 0 && (static_cast<unsigned char>(inText[end]) & 0xC0) == 0x80)
                --end;
            mScratch.clear();
            tzacore::xml::AppendEscaped(mScratch, inText.substr(0, end == 0 ? inText.size() : end));
            mSize += mScratch.size();
            inText.remove_prefix(end == 0 ? inText.size() : end);
        }
    }

    std::size_t Size() const { return mSize; }
    std::string Take() && { return std::move(mText); }

private:
    bool mIsMeasuring = true;
    std::size_t mSize = 0;
    std::string mText;
    std::string mScratch;
};

class RdfWriter
{
public:
    RdfWriter(std::span<const Node> inProperties, const Prefixes& inPrefixes, Output& ioText)
        : mProperties(inProperties), mPrefixes(inPrefixes), mText(ioText)
    {}

    void WritePacket(std::string_view inAbout) &&
    {
        mText += kPacketHeader;
        StartTag(kWrapperElement);
        Declare(kWrapperNamespace);
        WriteContent(kWrapperElement, [&] {
            StartTag(rdf::kRDF);
            Declare(rdf::kNamespace);
            WriteContent(rdf::kRDF, [&] { WriteDescription(inAbout); });
        });
        NewLine();
        mText += kPacketTrailer;
    }

private:
    void WriteDescription(std::string_view inAbout)
    {
        const std::vector<bool> isAttribute = ChooseAttributes();
        const bool isDeclaredWhereUsed = mPrefixes.ToDeclare().size() > kMostDeclaredOnTheDescription;
        StartTag(rdf::kDescription);
        WriteAttribute(rdf::kAbout, inAbout);
        if (isDeclaredWhereUsed) {
            for (std::size_t i = 0; i < mProperties.size(); ++i) {
                if (isAttribute[i])
                    CollectSpaces(mProperties[i], mOnTheDescription);
            }
        }
        for (const Namespace& space : isDeclaredWhereUsed ? Sorted(mOnTheDescription) : ToDeclareAll()) {
            NewLine();
            Declare(space);
        }
        for (std::size_t i = 0; i < mProperties.size(); ++i) {
            if (isAttribute[i]) {
                NewLine();
                WriteAttribute(mProperties[i].name.Get(), mProperties[i].text);
            }
        }
        WriteContent(rdf::kDescription, [&] {
            for (std::size_t i = 0; i < mProperties.size(); ++i) {
                if (isAttribute[i])
                    continue;
                if (isDeclaredWhereUsed)
                    PlanDeclarations(mProperties[i]);
                WriteNode(mProperties[i]);
            }
        });
    }

    std::vector<bool> ChooseAttributes() const
    {
        std::vector<bool> isAttribute(mProperties.size());
        for (std::size_t i = 0, attributes = 0; i < mProperties.size() && attributes < kMostAttributes; ++i) {
            if (IsPlainText(mProperties[i])) {
                isAttribute[i] = true;
                ++attributes;
            }
        }
        return isAttribute;
    }

    std::vector<Namespace> ToDeclareAll() const
    {
        const std::span<const Namespace> all = mPrefixes.ToDeclare();
        return {all.begin(), all.end()};
    }

    /// By prefix, as the description's are.
    std::vector<Namespace> Sorted(const Spaces& inSpaces) const
    {
        std::vector<Namespace> spaces;
        spaces.reserve(inSpaces.size());
        for (const std::string_view uri : inSpaces)
            spaces.push_back({uri, mPrefixes.Of({uri, {}})});
        std::ranges::sort(spaces, {}, &Namespace::prefix);
        return spaces;
    }

    /// The property's tag will declare the namespaces that it uses and the description does not. A set of its
    /// own, since clearing one would take the time of the most that any property used.
    void PlanDeclarations(const Node& inProperty)
    {
        Spaces used;
        CollectSpaces(inProperty, used);
        std::erase_if(used, [&](std::string_view inUri) { return mOnTheDescription.contains(inUri); });
        mDeclareOnNextTag = Sorted(used);
    }

    void WriteNode(const Node& inNode)
    {
        const Name name = inNode.name.Get();
        if (std::ranges::all_of(inNode.qualifiers, IsLanguage))
            return WriteValue(name, inNode);

        StartTag(name);
        WriteAttribute(rdf::kParseType, kResourceParseType);
        WriteContent(name, [&] {
            WriteValue(rdf::kValue, inNode);
            for (const Node& qualifier : inNode.qualifiers) {
                if (!IsLanguage(qualifier))
                    WriteNode(qualifier);
            }
        });
    }

    /// A literal without a language of its own says so where it would inherit one.
    void WriteValue(const Name& inElement, const Node& inNode)
    {
        const std::string_view outerLanguage = mLanguage;
        StartTag(inElement);
        const auto language = std::ranges::find_if(inNode.qualifiers, IsLanguage);
        if (language != inNode.qualifiers.end())
            mLanguage = language->text;
        else if (inNode.kind == Node::Kind::kText && !mLanguage.empty())
            mLanguage = {};
        if (mLanguage != outerLanguage || language != inNode.qualifiers.end())
            WriteAttribute(xml::kLang, mLanguage);
        WriteContentOf(inElement, inNode);
        mLanguage = outerLanguage;
    }

    void WriteContentOf(const Name& inElement, const Node& inNode)
    {

        if (const std::optional<Name> array = ArrayElementOf(inNode.kind)) {
            WriteContent(inElement, [&] {
                StartTag(*array);
                WriteChildren(*array, inNode.children);
            });
        } else if (inNode.kind == Node::Kind::kStruct) {
            WriteFields(inElement, inNode.children);
        } else if (inNode.kind == Node::Kind::kURI) {
            WriteAttribute(rdf::kResource, inNode.text);
            mText += "/>";
        } else {
            mText += '>';
            mText.AppendEscaped(inNode.text);
            EndTag(inElement);
        }
    }

    /// Fields written as attributes would take the element's language.
    void WriteFields(const Name& inElement, std::span<const Node> inFields)
    {
        if (inFields.empty() || inFields.size() > kMostAttributes || !mLanguage.empty() ||
            !std::ranges::all_of(inFields, IsPlainText)) {
            WriteAttribute(rdf::kParseType, kResourceParseType);
            return WriteChildren(inElement, inFields);
        }
        for (const Node& field : inFields)
            WriteAttribute(field.name.Get(), field.text);
        mText += "/>";
    }

    void WriteChildren(const Name& inElement, std::span<const Node> inChildren)
    {
        if (inChildren.empty()) {
            mText += "/>";
            return;
        }
        WriteContent(inElement, [&] {
            for (const Node& child : inChildren)
                WriteNode(child);
        });
    }

    /// Finishes the element that StartTag began.
    template <class Function>
    void WriteContent(const Name& inElement, Function inWriteElements)
    {
        mText += '>';
        ++mDepth;
        inWriteElements();
        --mDepth;
        NewLine();
        EndTag(inElement);
    }

    /// Leaves the tag open for attributes.
    void StartTag(const Name& inElement)
    {
        NewLine();
        mText += '<';
        WriteName(inElement);
        for (const Namespace& space : mDeclareOnNextTag)
            Declare(space);
        mDeclareOnNextTag.clear();
    }

    void EndTag(const Name& inElement)
    {
        mText += "</";
        WriteName(inElement);
        mText += '>';
    }

    void Declare(const Namespace& inSpace)
    {
        mText.append(" xmlns:").append(inSpace.prefix);
        WriteAttributeValue(inSpace.uri);
    }

    void WriteAttribute(const Name& inName, std::string_view inValue)
    {
        mText += ' ';
        WriteName(inName);
        WriteAttributeValue(inValue);
    }

    void WriteAttributeValue(std::string_view inValue)
    {
        mText += "=\"";
        mText.AppendEscaped(inValue);
        mText += '"';
    }

    void WriteName(const Name& inName)
    {
        mText.append(mPrefixes.Of(inName.space)).append(":").append(inName.local);
    }
    /// Deeper levels are not indented further, which would make a packet grow with the square of its depth.
    void NewLine() { mText.append("\n").append(std::min(mDepth, kDeepestIndent), ' '); }

    std::span<const Node> mProperties;
    const Prefixes& mPrefixes;
    Output& mText;
    std::size_t mDepth = 0;
    std::string_view mLanguage; ///< what a literal written now would inherit
    Spaces mOnTheDescription;   ///< where namespaces are declared where they are used
    std::vector<Namespace> mDeclareOnNextTag;
};

} // namespace

std::size_t MeasureRdf(std::string_view inAbout, std::span<const Node> inProperties)
{
    Output measured;
    RdfWriter(inProperties, Prefixes(inProperties), measured).WritePacket(inAbout);
    return measured.Size();
}

std::string WriteRdf(std::string_view inAbout, std::span<const Node> inProperties)
{
    const Prefixes prefixes(inProperties);
    Output measured;
    RdfWriter(inProperties, prefixes, measured).WritePacket(inAbout);
    Output text(measured.Size());
    RdfWriter(inProperties, prefixes, text).WritePacket(inAbout);
    return std::move(text).Take();
}

} // namespace VantrelXMP
