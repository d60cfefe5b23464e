#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace SV {

/// Image files whose names differ only in a number that counts up by one: shot_0007.tif, shot_0008.tif, ...
class StillSequence
{
public:
    /// The run of files that starts at inFirstFile and ends before the first missing number.
    /// Null when that file does not exist, or its name has no number just before the extension.
    static std::shared_ptr<StillSequence> Find(std::u16string_view inFirstFile);

    /// Numbers are padded with zeros to inDigits.
    StillSequence(std::u16string inPrefix, std::uint32_t inFirstNumber, std::uint32_t inDigits,
                  std::u16string inSuffix, std::uint32_t inCount);

    /// The path of the file at inIndex; 0 is the first.
    std::u16string GenerateNthFileName(std::uint32_t inIndex) const;

    std::uint32_t GetCount() const { return mCount; }

private:
    std::u16string mPrefix;
    std::uint32_t mFirstNumber;
    std::uint32_t mDigits;
    std::u16string mSuffix;
    std::uint32_t mCount;
};

} // namespace SV
