/*
 * Reads a cue point file by following the parser's events. StartElement checks an element against
 * the stack of open ones, Characters gathers text, and EndElement stores that text in a pending
 * cue point or parameter, which is checked and moved on when its own element ends. The first
 * broken rule sets mStatus, and later events then change no results. ReadCuePointFile looks at the
 * parser's answer, then at the status, and only then takes the cue points out.
 */
#include "FLVCuePointXMLHandler.h"

#include "Text.h"

#include <algorithm>

namespace Ortiva::FLVCuePointXMLParser {
namespace {

using namespace CuePointFile;

// The number of elements that are open around a child of each.
constexpr std::size_t kInDocument = 0;
constexpr std::size_t kInRoot = 1;
// When a Name starts directly in a cue point, the root and the CuePoint are open, which makes 2.
// In a parameter, Parameters and Parameter are open as well, which makes 4.
constexpr std::size_t kInCuePoint = 2;
constexpr std::size_t kInParameters = 3;
constexpr std::size_t kInParameter = 4;

std::optional<Element> FindElement(const tzacore::xml::Name& inName)
{
    const auto found = std::find(std::begin(kElementNames), std::end(kElementNames), UTF8to16(inName.local));
    if (found == std::end(kElementNames))
        return std::nullopt;
    // The position in the table is the enumerator's value: "Time" is found at index 2, which is
    // Element::kTime.
    return static_cast<Element>(found - std::begin(kElementNames));
}

// The match is exact, so a word in other case or with spaces around it has no type.
std::optional<CuePointType> ParseType(std::u16string_view inWord)
{
    if (inWord == kNavigationType)
        return CuePointType::kNavigation;
    if (inWord == kEventType || inWord == kActionScriptType)
        return CuePointType::kEvent;
    return std::nullopt;
}

/// Reads the number that the text begins with; a text without one is time 0.
/// Nothing for a negative number and for one that no TickTime holds.
std::optional<TickTime> ParseMilliseconds(std::string_view inText)
{
    constexpr FrameRate kRate = ZUL::kFrameRate_Video1000;
    // The division rounds down, so that the largest number accepted still fits when turned back
    // into ticks.
    constexpr std::int64_t kLargest = tzamediatypes::kTime_Max.GetTicks() / kRate.GetTicksPerFrame();

    // For blank text the search gives npos, which min cuts down to the size, so that the whole
    // text is removed.
    inText.remove_prefix(std::min(inText.find_first_not_of(" \t\r\n"), inText.size()));
    // from_chars takes a minus sign but no plus sign.
    if (inText.starts_with('+'))
        inText.remove_prefix(1);
    std::int64_t milliseconds = 0;
    // Reading stops at the first character that is no digit: " +1500ms" gives 1500.
    const std::errc error = std::from_chars(inText.data(), inText.data() + inText.size(), milliseconds).ec;
    // An overflow leaves milliseconds at 0, so the error code has to be tested as well as the
    // range.
    if (error == std::errc::result_out_of_range || milliseconds < 0 || milliseconds > kLargest)
        return std::nullopt;
    return TickTime::FrameToTime(milliseconds, kRate);
}

} // namespace

void FLVCuePointXMLHandler::StartElement(const tzacore::xml::Name& inName,
                                         std::span<const tzacore::xml::Attribute>)
{
    // Drops the whitespace between tags, which would otherwise stand in front of the element's own
    // text.
    mText.clear();
    if (Failed(mStatus))
        return;
    const std::optional<Element> element = FindElement(inName);
    if (!element || !Accepts(*element)) {
        mStatus = kResultCuePointFileMalformed;
        return;
    }
    // Pushed after Accepts, which counts the elements around the new one and not the new one
    // itself.
    mOpenElements.push_back(*element);
    mIsRootSeen = true;
}

void FLVCuePointXMLHandler::EndElement(const tzacore::xml::Name& inName)
{
    if (Failed(mStatus))
        return;
    const std::optional<Element> element = FindElement(inName);
    if (mOpenElements.empty() || element != mOpenElements.back()) {
        mStatus = kResultCuePointFileMalformed;
        return;
    }
    // Popped before Complete, which tells the name of a cue point from that of a parameter by the
    // depth of what encloses it.
    mOpenElements.pop_back();
    if (!Complete(*element))
        mStatus = kResultCuePointFileMalformed;
}

void FLVCuePointXMLHandler::Characters(std::string_view inText)
{
    // The text of one element may arrive in several pieces.
    if (Succeeded(mStatus))
        mText += inText;
}

bool FLVCuePointXMLHandler::NextCuePoint(CuePoint& outCuePoint)
{
    if (mCuePoints.empty())
        return false;
    outCuePoint = std::move(mCuePoints.back());
    mCuePoints.pop_back();
    return true;
}

// Only the depth counts, not the name of the parent.
bool FLVCuePointXMLHandler::Accepts(Element inElement) const
{
    const std::size_t depth = mOpenElements.size();
    switch (inElement) {
    case Element::kRoot:
        return depth == kInDocument && !mIsRootSeen;
    case Element::kCuePoint:
        return depth == kInRoot;
    // These two may repeat within a cue point: a later Time replaces the earlier one, and a
    // further Parameters adds to the same list.
    case Element::kTime:
    case Element::kParameters:
        return depth == kInCuePoint;
    case Element::kType:
        return depth == kInCuePoint && !mCuePoint.typeWord;
    case Element::kParameter:
        return depth == kInParameters;
    case Element::kName:
        return (depth == kInCuePoint && !mCuePoint.name) || (depth == kInParameter && !mParameter.name);
    case Element::kValue:
        return depth == kInParameter && !mParameter.value;
    }
    return false;
}

bool FLVCuePointXMLHandler::Complete(Element inElement)
{
    switch (inElement) {
    case Element::kCuePoint:
        return CompleteCuePoint();
    case Element::kParameter:
        return CompleteParameter();
    case Element::kTime:
        mCuePoint.time = ParseMilliseconds(mText);
        return mCuePoint.time.has_value();
    case Element::kType:
        mCuePoint.typeWord = UTF8to16(mText);
        break;
    case Element::kName:
        (mOpenElements.size() == kInCuePoint ? mCuePoint.name : mParameter.name) = UTF8to16(mText);
        break;
    case Element::kValue:
        mParameter.value = UTF8to16(mText);
        break;
    case Element::kRoot:
    case Element::kParameters:
        break;
    }
    return true;
}

bool FLVCuePointXMLHandler::CompleteCuePoint()
{
    // Emptied even if the cue point is refused. Fields left set would make Accepts turn down the
    // Name and Type of the next one.
    PendingCuePoint pending = std::exchange(mCuePoint, {});
    const std::optional<CuePointType> type = ParseType(pending.typeWord.value_or(u""));
    if (!pending.name || !pending.time || !type)
        return false;
    mCuePoints.push_back({.name = std::move(*pending.name),
                          .time = *pending.time,
                          .type = *type,
                          .parameters = std::move(pending.parameters)});
    return true;
}

bool FLVCuePointXMLHandler::CompleteParameter()
{
    PendingParameter pending = std::exchange(mParameter, {});
    if (!pending.name || !pending.value)
        return false;
    // The enclosing cue point is still open here, so its pending record takes the parameter.
    mCuePoint.parameters.emplace_back(std::move(*pending.name), std::move(*pending.value));
    return true;
}

Result ReadCuePointFile(std::u16string_view inPath, CuePointList& outCuePoints)
{
    FLVCuePointXMLHandler handler;
    if (!tzacore::xml::ParseFile(inPath, handler))
        return kResultCuePointFileNotParsed;
    if (Failed(handler.GetStatus()))
        return handler.GetStatus();
    // Reached only after a full, well-formed read, so a failure leaves outCuePoints as it was.
    for (CuePoint cuePoint; handler.NextCuePoint(cuePoint);)
        outCuePoints.push_back(std::move(cuePoint));
    return kResultOK;
}

} // namespace Ortiva::FLVCuePointXMLParser
