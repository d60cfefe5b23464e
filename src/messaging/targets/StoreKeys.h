#pragma once

#include <string_view>

/// The names under which the installer's store describes targets.
namespace TqObjects::StoreKey {

inline constexpr std::string_view kDomainPrefix = "/vantrel/relaywire/";
inline constexpr std::string_view kGroupDomainPrefix = "/vantrel/relaywire/groups/";
inline constexpr std::string_view kGroupPrefix = "Group";

inline constexpr std::string_view kSpecifier = "Specifier";
inline constexpr std::string_view kProductCode = "ProductCode";
inline constexpr std::string_view kPath = "Path";
inline constexpr std::string_view kWindowClassName = "WindowClassName";
inline constexpr std::string_view kBundleIdentifier = "BundleIdentifier";
inline constexpr std::string_view kDisplayName = "DisplayName";
inline constexpr std::string_view kRelaywireVersion = "RelaywireVersion";
inline constexpr std::string_view kAllowMultipleInstances = "AllowMultipleInstances";
inline constexpr std::string_view kIsShellTool = "IsShellTool";
inline constexpr std::string_view kSupportsLXBN = "SupportsLXBN";
inline constexpr std::string_view kMessageAuthentication = "MessageAuthentication";
inline constexpr std::string_view kMessageDigest = "MessageDigest";
inline constexpr std::string_view kExecutableBasename = "ExecutableBasename";
inline constexpr std::string_view kExecutableExtension = "ExecutableExtensionWin";
inline constexpr std::string_view kQDVDictionary = "QDVDictionary";
inline constexpr std::string_view kDeveloperInstallPath = "DeveloperInstallPath";
inline constexpr std::string_view kRedirectTo = "RedirectTo";

/// The keys of a payload.
inline constexpr std::string_view kRelaywireCode = "RelaywireCode";
inline constexpr std::string_view kConfigurationPath = "ZRPConfigPath";

} // namespace TqObjects::StoreKey
