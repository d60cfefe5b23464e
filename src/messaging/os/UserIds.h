#pragma once

#include "core/TqString.h"

/// The two random ids that all processes of one user share. An id that cannot be read or made is empty, and
/// is asked for again next time.
namespace TqObjects::os {

/// Reads both ids ahead of their first use, and forgets them.
void initUserIds();
void releaseUserIds();

/// Keeps this user's mailslots apart from those of others.
TqString getUserId();

/// A secret: never log or show it.
TqString getKeyForDigest();

/// The digest of inText under this user's key.
TqString userDigest(std::string_view inText);

/// A value of the key file inKeyPath (names parted by backslashes) under the folder inRoot. A missing value
/// becomes a random id, on which processes that ask together agree. Only its owner can read the file.
TqString readOrCreateRegistryId(const TqString& inRoot, const TqString& inKeyPath,
                                const TqString& inValueName);

} // namespace TqObjects::os
