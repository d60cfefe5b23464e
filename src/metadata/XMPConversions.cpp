/*
 * Translates between the host's media types and the words that stand for them in XMP, by searching
 * small constant tables, and finds the folder for export templates or preservation rules. The
 * table of time formats serves both directions, so that a format written to a packet can be read
 * back; the others only lead from value to word. A value without a row gets the default of the
 * function that asks.
 */
#include <ortiva/XMPProperties.h>

#include <host/foundation/Application.h>

#include <utility>

namespace Ortiva {
namespace {

template <class Value>
using Word = std::pair<Value, std::u16string_view>;

constexpr Word<FieldType> kFieldOrders[] = {
    {FieldType::kUpperFirst, u"Upper"},
    {FieldType::kLowerFirst, u"Lower"},
};

// Both 8-bit types share one word, so this table could not be read backwards without losing which
// it was.
constexpr Word<AudioSampleType> kSampleTypes[] = {
    {AudioSampleType::k8BitInt, u"8Int"},          {AudioSampleType::k8BitTwosInt, u"8Int"},
    {AudioSampleType::k16BitInt, u"16Int"},        {AudioSampleType::k24BitInt, u"24Int"},
    {AudioSampleType::k32BitInt, u"32Int"},        {AudioSampleType::k32BitFloat, u"32Float"},
    {AudioSampleType::kCompressed, u"Compressed"}, {AudioSampleType::kPacked, u"Packed"},
};

constexpr Word<AudioChannelType> kChannelTypes[] = {
    {AudioChannelType::kMono, u"Mono"},
    {AudioChannelType::kStereo, u"Stereo"},
    {AudioChannelType::k51, u"5.1"},
    {AudioChannelType::k16Channel, u"16 Channel"},
};

// No display and no word may appear twice, or writing and reading would stop matching. Displays in
// samples or milliseconds have no row.
constexpr Word<TimeDisplay> kTimeFormats[] = {
    {TimeDisplay::k24, u"24Timecode"},
    {TimeDisplay::k25, u"25Timecode"},
    {TimeDisplay::k2997Drop, u"2997DropTimecode"},
    {TimeDisplay::k2997NonDrop, u"2997NonDropTimecode"},
    {TimeDisplay::k30, u"30Timecode"},
    {TimeDisplay::k50, u"50Timecode"},
    {TimeDisplay::k5994Drop, u"5994DropTimecode"},
    {TimeDisplay::k5994NonDrop, u"5994NonDropTimecode"},
    {TimeDisplay::k60, u"60Timecode"},
    {TimeDisplay::kFrames, u"Frames"},
    {TimeDisplay::k23976, u"23976Timecode"},
};

// Taking the array by reference lets the compiler deduce Count, so a table can grow without other
// changes. The first matching row wins.
template <class Value, std::size_t Count>
std::u16string WordFor(Value inValue, const Word<Value> (&inWords)[Count], std::u16string_view inOtherwise)
{
    for (const auto& [value, word] : inWords) {
        if (value == inValue)
            return std::u16string(word);
    }
    return std::u16string(inOtherwise);
}

} // namespace

std::u16string ConvertFieldOrderToString(FieldType inFieldOrder)
{
    // Every field type but the two in the table becomes "Progressive", including any that is added
    // to the enum later.
    return WordFor(inFieldOrder, kFieldOrders, u"Progressive");
}

std::u16string ConvertSampleSizeToString(AudioSampleType inSampleType)
{
    return WordFor(inSampleType, kSampleTypes, u"Other");
}

std::u16string ConvertChannelToString(AudioChannelType inChannelType)
{
    return WordFor(inChannelType, kChannelTypes, u"Other");
}

TimeDisplay GetDisplayModeForTimecodeFormat(std::u16string_view inTimeFormat)
{
    // The match is exact, including case: "25Timecode" gives k25, "25timecode" gives kUnknown.
    for (const auto& [display, format] : kTimeFormats) {
        if (format == inTimeFormat)
            return display;
    }
    return TimeDisplay::kUnknown;
}

std::u16string GetTimecodeFormatForDisplayMode(TimeDisplay inDisplay)
{
    // The empty text for a display without a row reads back as kUnknown. Callers that write a
    // packet should choose a display from the table first, as SetStartTimeCode does.
    return WordFor(inDisplay, kTimeFormats, u"");
}

tzacore::filesupport::Dir GetTemplateFolderDir(bool inExportTemplates)
{
    using tzacore::filesupport::Dir;
    // The order is the path from the preferences folder downwards, one level for each name. The
    // version level keeps the folders of different application versions apart.
    const std::u16string_view names[] = {u"Vantrel", u"Common", u"KOV",
                                         KOV::foundation::kKOVApplicationInternalVersion,
                                         inExportTemplates ? u"Export Templates" : u"Preservation Rules"};
    Dir folder = Dir::GlobalPrefDir();
    for (const std::u16string_view name : names)
        folder = Dir(folder, name);
    // Asking for the folder also creates it, so this call can write to the disk.
    folder.Create();
    return folder;
}

} // namespace Ortiva
