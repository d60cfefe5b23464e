#pragma once

#include <ortiva/Export.h>

#include <host/foundation/BinaryData.h>
#include <host/foundation/InterfaceRef.h>
#include <host/foundation/MediaTypes.h>
#include <host/foundation/PixelAspectRatio.h>
#include <host/foundation/TickTime.h>
#include <host/foundation/TimeDisplay.h>

/// The host's value types that run through all of Ortiva's interfaces. Text is UTF-16 (std::u16string).
namespace Ortiva {

using SV::AudioChannelType;
using SV::AudioSampleType;
using SV::BinaryData;
using tzacore::utility::Guid;
using tzamediatypes::FieldType;
using tzamediatypes::FrameRate;
using tzamediatypes::PixelAspectRatio;
using tzamediatypes::TickTime;
using tzamediatypes::TimeDisplay;
using ZUL::InterfaceRef;
using ZUL::ParamRect;
using ZUL::Result;

using tzamediatypes::kTime_Invalid;
using tzamediatypes::kTime_Zero;

} // namespace Ortiva
