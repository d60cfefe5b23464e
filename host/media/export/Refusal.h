#pragma once

#include <host/foundation/Localizer.h>
#include <host/foundation/PluginResults.h>
#include <host/media/PluginSupport.h>

namespace RQ {

/// The failure for a reason that has no result code of its own; the user gets the text of inReasonKey.
inline ZUL::Result Refuse(std::string_view inReasonKey)
{
    SDKErrors::SetSDKErrorString(tzacore::config::Localizer::Get().GetString(inReasonKey));
    return kExporterSDKError;
}

} // namespace RQ
