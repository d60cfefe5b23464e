#pragma once

#include <string_view>

/// The IDs in the "Filters" tab that IEncoder::GetFilterParamContainer answers.
/// Presets store them, so their misspelling stays.
namespace Ortiva {

inline constexpr std::u16string_view kFiltersMultiGroup = u"FiltersParamsMultiGroup";

/// A group, whose check box switches the blur.
inline constexpr std::u16string_view kBlurGroup = u"GuasianBlurFilterGroup";

/// double, from 0 to 50. IEncoder::ParamChanged corrects a value outside to the nearest end, and one that
/// is not a number to 0.
inline constexpr std::u16string_view kParamBlurriness = u"GuasianBlurFilterGroup_Blurriness";

/// int32: 0 horizontal and vertical, 1 horizontal, 2 vertical. IEncoder::ParamChanged corrects another
/// value to the nearest of these.
inline constexpr std::u16string_view kParamBlurDimension = u"GuasianBlurFilterGroup_BlurDimension";

/// Not parameters: given to IEncoder::ParamChanged with one of the exporter's multigroups, they refresh the
/// output preview without involving the exporter.
inline constexpr std::u16string_view kCropSettingsChanged = u"CropSettingsChanged";
inline constexpr std::u16string_view kRenderSettingsChanged = u"Max_Blend_PreviewSettingsChanged";

} // namespace Ortiva
