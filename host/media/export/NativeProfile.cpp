/*
 * Reads a preset file and copies its values into a parameter container. The bytes are decoded to
 * UTF-16, the Param tags are cut out as views, and ApplyTags runs over them once for the video
 * group and once for the audio group. The type of the parameter found, not the look of the text,
 * decides how a value is parsed. Tags that match no parameter or do not parse are skipped without
 * an error.
 */
#include "export/NativeProfile.h"

#include "export/DefaultParams.h"
#include "export/Refusal.h"

#include <host/foundation/Files.h>
#include <host/foundation/Strings.h>

namespace RQ {
namespace {

using tzacore::utility::StringToNumber;

constexpr std::u16string_view kHeaderTag = u"<Header";
// The space at the end keeps a longer tag name, such as "<Params", from matching.
constexpr std::u16string_view kParamTag = u"<Param ";
constexpr auto kNowhere = std::u16string_view::npos;

std::u16string DecodeLittleEndian(std::string_view inBytes)
{
    std::u16string text;
    // Bytes are taken in pairs, low byte first: 3C 00 becomes "<". The condition at + 1 < size
    // drops an odd last byte and copes with an empty file.
    for (std::size_t at = 0; at + 1 < inBytes.size(); at += 2) {
        // Without the casts to unsigned char, a byte from 80 hex up could be sign-extended where
        // char is signed, and would then spoil the other half of the character.
        text += static_cast<char16_t>(static_cast<unsigned char>(inBytes[at]) |
                                      static_cast<unsigned char>(inBytes[at + 1]) << 8);
    }
    return text;
}

// The tags are views into inText, so the decoded text has to live as long as they are used.
std::vector<std::u16string_view> FindParamTags(std::u16string_view inText)
{
    std::vector<std::u16string_view> tags;
    for (std::size_t start = inText.find(kParamTag); start != kNowhere;) {
        // For a tag that is never closed, end is npos: substr then takes the rest of the text, and
        // the next find from npos finds nothing, which ends the loop.
        const std::size_t end = inText.find(u'>', start);
        tags.push_back(inText.substr(start, end - start));
        start = inText.find(kParamTag, end);
    }
    return tags;
}

/// Empty when the tag lacks it.
std::u16string_view GetAttribute(std::u16string_view inTag, const std::u16string& inName)
{
    // The space in front keeps "ID" from matching the end of a longer name, as in GroupID="1".
    const std::u16string opening = u' ' + inName + u"=\"";
    const std::size_t at = inTag.find(opening);
    if (at == kNowhere)
        return {};
    inTag.remove_prefix(at + opening.size());
    return inTag.substr(0, inTag.find(u'"'));
}

std::optional<SV::ParamValue> ParsePoint(std::string_view inText)
{
    const std::size_t comma = inText.find(',');
    if (comma == kNowhere)
        return std::nullopt;
    // "10,11" gives the point 10, 11. Both halves have to be numbers, or there is no value at all.
    const auto x = StringToNumber<std::int32_t>(inText.substr(0, comma));
    const auto y = StringToNumber<std::int32_t>(inText.substr(comma + 1));
    return x && y ? std::optional(SV::IntPoint{*x, *y}) : std::nullopt;
}

std::optional<SV::ParamValue> ParseValue(SV::ParamType inType, std::string_view inText)
{
    switch (inType) {
    case SV::ParamType::kBool:
        return inText == "true" || inText == "false" ? std::optional(inText == "true") : std::nullopt;
    case SV::ParamType::kInt32:
        return StringToNumber<std::int32_t>(inText);
    case SV::ParamType::kInt64:
        return StringToNumber<std::int64_t>(inText);
    case SV::ParamType::kPoint:
        return ParsePoint(inText);
    default:
        return std::nullopt;
    }
}

/// True when any of the tags set a parameter of the group.
bool ApplyTags(const std::vector<std::u16string_view>& inTags, SV::IExporterParamContainer& ioParams,
               std::u16string_view inGroupID)
{
    const auto group = ioParams.FindParam(inGroupID, SV::Search::kRecursive);
    if (!group)
        return false;
    bool applied = false;
    for (const std::u16string_view tag : inTags) {
        // The search stays at the top level of this group, so a tag whose ID belongs to the other
        // group is passed over here and picked up in that group's own run.
        const auto param =
            group->GetChildContainer()->FindParam(GetAttribute(tag, u"ID"), SV::Search::kTopLevel);
        if (!param)
            continue;
        const std::string text = tzacore::utility::UTF16to8(GetAttribute(tag, u"Value"));
        // SetValue runs for each parsed tag, because |= does not short-circuit. When an ID occurs
        // twice, the later value is set over the earlier one.
        if (const auto value = ParseValue(param->GetValueType(), text))
            applied |= ZUL::Require<SV::IMutableExporterParam>(param)->SetValue(*value);
    }
    return applied;
}

} // namespace

ZUL::Result ReadNativeProfile(std::u16string_view inPath, SV::IExporterParamContainer& ioParams,
                              ExportStreams& outStreams)
{
    const auto bytes = tzacore::filesupport::File(inPath).Read();
    if (!bytes)
        return ZUL::kResultReadFailed;
    const std::u16string text = DecodeLittleEndian(*bytes);
    const auto tags = FindParamTags(text);
    // A header alone is enough: such a file succeeds, sets nothing and reports both streams as
    // false. On this failure and the one above, outStreams is left unchanged.
    if (tags.empty() && text.find(kHeaderTag) == kNowhere)
        return Refuse("$$$/Dellquist/NotAProfile=The file is not an exporter profile.");

    outStreams = {.video = ApplyTags(tags, ioParams, kVideoGroup),
                  .audio = ApplyTags(tags, ioParams, kAudioGroup)};
    return ZUL::kResultOK;
}

} // namespace RQ
