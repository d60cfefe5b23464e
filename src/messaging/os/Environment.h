#pragma once

#include "core/TqString.h"

/// What the process knows of its user and its machine. A failure gives the empty text.
namespace TqObjects::os {

/// Language and country in lower case, such as "de_de"; the language alone when the user's locale names no
/// country, and "en_us" when it names no language.
TqString getSystemLocale();

/// This process as a sender of messages.
TqString getLocalHostId();

/// "user@machine", with the machine's fully qualified name. May wait for the name service.
TqString getClientName();

/// The arguments behind the program's name, joined by blanks and not quoted.
TqString getCommandLine();

/// "S-1-22-1-" and the account's number.
TqString lookupAccountSid(const TqString& inAccountName);

/// An access list in SDDL form that shuts out anonymous logons and gives this user all rights.
TqString getUserSecurityDescriptor();

/// The user's folders for settings and for things that end with the login.
TqString getConfigurationFolder();
TqString getRuntimeFolder();

/// "Vantrel/Launch" in the folder that the machine's applications share.
TqString getLaunchFolder();

} // namespace TqObjects::os
