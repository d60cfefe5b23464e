/*
 * Constant IDs that select which class to create, distinct from the kIID values that the
 * interfaces declare for themselves.
 */
#pragma once

#include <ortiva/Types.h>

/// The classes that Initialize registers, for ZUL::CreateInstance.
namespace Ortiva {

// Names the process's single factory, which encoders do not keep alive.
inline constexpr Guid kEncoderFactoryClassID{"1EE2794E-C5C2-4947-8338-B5211C4E4649"};
inline constexpr Guid kKOVPresetClassID{"42818BF4-7F63-412e-B268-FA9FC1F65E5D"};
inline constexpr Guid kPresetManagerFactoryClassID{"10F35ED6-F40C-4a87-8D8C-8C5BE8F997EB"};
// An editor created this way needs SetSequence before any edit.
inline constexpr Guid kCuePointEditorClassID{"CBEBC219-DAFC-4f3c-B776-DF92684003B6"};
inline constexpr Guid kKOVWrapperFactoryClassID{"0EFB5BDD-6EAF-473F-ABF8-3C5C9FE1B342"};
inline constexpr Guid kPresetDBClassID{"0F57F422-D37F-49d1-A045-E55ABDC687B3"};
inline constexpr Guid kFootageOverrideSettingsClassID{"71087452-2A96-44eb-8467-C122CCEA9A31"};

} // namespace Ortiva
