/*
 * Formats the pixel aspect ratio as decimal text with one to four decimals.
 */
#include <host/foundation/PixelAspectRatio.h>

#include <host/foundation/Strings.h>

namespace tzamediatypes {

std::u16string PixelAspectRatio::GetDisplayString() const
{
    return tzacore::utility::NumberToString(ToDouble(), /*inMinDecimals=*/1, /*inMaxDecimals=*/4);
}

} // namespace tzamediatypes
