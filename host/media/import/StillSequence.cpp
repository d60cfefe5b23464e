/*
 * Finds the run of numbered stills that starts at a given file, and makes the name of a still from
 * its index. Find counts the run through GenerateNthFileName, so the names tested on disk are
 * those handed out later.
 */
#include <host/media/StillSequence.h>

#include <host/foundation/Files.h>
#include <host/foundation/PathUtils.h>
#include <host/foundation/Strings.h>

namespace SV {

using namespace tzacore::utility;

std::shared_ptr<StillSequence> StillSequence::Find(std::u16string_view inFirstFile)
{
    const auto [folder, name, extension] = ZUL::PathUtils::SplitPath(inFirstFile);
    // For shot_0098 this is 5. A name of digits alone gives npos, which adding 1 wraps to 0.
    const std::size_t numberAt = name.find_last_not_of(u"0123456789") + 1;
    const std::string digits = UTF16to8(name.substr(numberAt));
    const auto firstNumber = StringToNumber<std::uint32_t>(digits);
    if (!firstNumber)
        return nullptr;

    auto stills = std::make_shared<StillSequence>(folder + name.substr(0, numberAt), *firstNumber,
                                                  digits.size(), extension, 0);
    // mCount is also the next index to try, so the run ends at the first gap: 0098, 0099 and 0101
    // count as two.
    while (tzacore::filesupport::File(stills->GenerateNthFileName(stills->mCount)).Exists())
        ++stills->mCount;
    return stills->mCount > 0 ? stills : nullptr;
}

StillSequence::StillSequence(std::u16string inPrefix, std::uint32_t inFirstNumber, std::uint32_t inDigits,
                             std::u16string inSuffix, std::uint32_t inCount)
    : mPrefix(std::move(inPrefix)), mFirstNumber(inFirstNumber), mDigits(inDigits),
      mSuffix(std::move(inSuffix)), mCount(inCount)
{}

std::u16string StillSequence::GenerateNthFileName(std::uint32_t inIndex) const
{
    // The sum is made in 64 bits, so it cannot wrap. Zeros then restore the width: 98 in four
    // digits with index 3 gives 0101.
    std::u16string number = NumberToString(std::int64_t{mFirstNumber} + inIndex);
    if (number.size() < mDigits)
        number.insert(0, mDigits - number.size(), u'0');
    return mPrefix + number + mSuffix;
}

} // namespace SV
