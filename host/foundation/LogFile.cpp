/*
 * Appends lines to a log file in the user's state folder, each text with the local time in front.
 * The file is looked up anew for each write, so no handle is kept between calls.
 */
#include <host/foundation/LogFile.h>

#include "System.h"

#include <host/foundation/Strings.h>

#include <ctime>

namespace KOV::foundation {
namespace {

std::string CurrentTimeText()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    char text[32];
    // strftime answers the length it wrote, which becomes the length of the string.
    return {text, std::strftime(text, sizeof text, "%F %T", localtime_r(&now, &local))};
}

} // namespace

const LogFile& LogFile::GetInstance()
{
    static const LogFile log;
    return log;
}

tzacore::filesupport::File LogFile::GetFile() const
{
    using namespace tzacore::system;
    return {ApplicationFolder(UserFolder("XDG_STATE_HOME", u".local/state")), u"Kovador.log"};
}

void LogFile::AddNewLineSeperator() const
{
    GetFile().Append("\n");
}

void LogFile::WriteToLog(std::u16string_view inText) const
{
    GetFile().Append(CurrentTimeText() + ' ' + tzacore::utility::UTF16to8(inText) + '\n');
}

} // namespace KOV::foundation
