#pragma once

#include <host/foundation/Files.h>

namespace KOV::foundation {

/// The application's log, in $XDG_STATE_HOME/Vantrel/Kovador. Safe on any thread. A log that cannot be
/// written is not an error of the operation that had something to say.
class LogFile
{
public:
    static const LogFile& GetInstance();

    /// Its folder is made when it is missing.
    tzacore::filesupport::File GetFile() const;

    void AddNewLineSeperator() const;

    /// Appends one line that starts with the time.
    void WriteToLog(std::u16string_view inText) const;
};

} // namespace KOV::foundation
