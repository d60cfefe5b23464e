#include <host/foundation/SafeSave.h>

#include "System.h"

#include <host/foundation/Guid.h>
#include <host/foundation/PathUtils.h>

#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tzacore::filesupport {
namespace {

using system::LastError;
using system::NativePath;

std::error_code FlushToDisk(const std::string& inPath)
{
    const int descriptor = open(inPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return LastError();
    const std::error_code error = fdatasync(descriptor) == 0 ? std::error_code() : LastError();
    close(descriptor);
    return error;
}

void CopyPermissions(const std::string& inFrom, const std::string& inTo)
{
    if (struct stat status{}; stat(inFrom.c_str(), &status) == 0)
        chmod(inTo.c_str(), status.st_mode & ACCESSPERMS);
}

} // namespace

SafeSave::SafeSave(const File& inTarget)
    : mTarget(inTarget.Exists() ? File(ZUL::PathUtils::ToNormalizedPath(inTarget.FullPath())) : inTarget),
      // Not made from the target's name, which may be as long as a name can be.
      mTemp(mTarget.Parent(), u'.' + utility::Guid::CreateUnique().AsString() + u".tmp")
{}

SafeSave::~SafeSave()
{
    mTemp.Delete();
}

std::error_code SafeSave::CheckTarget() const
{
    const std::string target = NativePath(mTarget.FullPath());
    if (target.empty())
        return std::make_error_code(std::errc::no_such_file_or_directory);

    struct stat status
    {};
    if (stat(target.c_str(), &status) != 0)
        return errno == ENOENT ? std::error_code() : LastError();
    if (!S_ISREG(status.st_mode))
        return std::make_error_code(S_ISDIR(status.st_mode) ? std::errc::is_a_directory
                                                            : std::errc::invalid_argument);
    return faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) == 0 ? std::error_code() : LastError();
}

std::error_code SafeSave::Commit()
{
    const std::string target = NativePath(mTarget.FullPath());
    const std::string temp = NativePath(mTemp.FullPath());
    if (const std::error_code error = CheckTarget())
        return error;
    if (const std::error_code error = FlushToDisk(temp))
        return error;
    CopyPermissions(target, temp);
    return std::rename(temp.c_str(), target.c_str()) == 0 ? std::error_code() : LastError();
}

bool IsDiskFull(std::error_code inError)
{
    return inError == std::errc::no_space_on_device || inError == std::errc::file_too_large ||
           inError == std::error_condition(EDQUOT, std::generic_category());
}

} // namespace tzacore::filesupport
