/*
 * Takes a file's stamp from a single stat call, after checking that the path exists as a file;
 * when either step fails, the answer is nothing, not an error.
 */
#include "read/FileStamp.h"

#include <host/foundation/Files.h>
#include <host/foundation/Strings.h>

#include <sys/stat.h>

namespace Codec {

std::optional<FileStamp> StampOf(const std::u16string& inPath)
{
    struct stat status = {};
    if (!tzacore::filesupport::File(inPath).Exists() ||
        stat(tzacore::utility::UTF16to8(inPath).c_str(), &status) != 0)
        return std::nullopt;
    return FileStamp{
        {status.st_dev, status.st_ino}, status.st_size, {status.st_ctim.tv_sec, status.st_ctim.tv_nsec}};
}

} // namespace Codec
