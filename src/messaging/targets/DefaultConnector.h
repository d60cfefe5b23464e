#pragma once

#include "targets/RelaywireConnector.h"

#include <memory>

namespace TqObjects {

namespace RelaywireUtils {

inline constexpr std::string_view kDefaultConnectorName = "default";

/// The name of the connector that the empty text and "default" stand for; any other name as it is.
TqString resolveConnectorName(const TqString& inName);

/// Null for an unknown name, and for a connector that does not load.
std::shared_ptr<RelaywireConnector> createConnector(const TqString& inOwnSpecifier, const TqString& inName);

} // namespace RelaywireUtils

/// The connector of the process, or null.
std::shared_ptr<RelaywireConnector> getDefaultConnector();

/// Does nothing once destroyDefaultConnector has run.
void setDefaultConnector(std::shared_ptr<RelaywireConnector> inConnector);

/// Does nothing when there is one.
void createDefaultConnector(const TqString& inOwnSpecifier);
void destroyDefaultConnector();

} // namespace TqObjects
