/*
 * Puts the host's case folding, number formatting and UTF conversions into the module's own
 * namespace, and fetches the user's text through the host's shared Localizer.
 */
#pragma once

#include <host/foundation/Localizer.h>
#include <host/foundation/Strings.h>

namespace Ortiva {

using tzacore::utility::FoldCase;
using tzacore::utility::NumberToString;
using tzacore::utility::UTF16to8;
using tzacore::utility::UTF8to16;

/// The user's text for a "$$$/area/key=default text".
inline std::u16string Localize(std::string_view inKey,
                               std::initializer_list<std::u16string_view> inArguments = {})
{
    return tzacore::config::Localizer::Get().GetString(inKey, inArguments);
}

} // namespace Ortiva
