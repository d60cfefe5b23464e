/*
 * Reads a regular file in sequence through a descriptor held for the object's lifetime. If opening
 * fails, each Read answers nullopt.
 */
#include <host/foundation/FileReader.h>

#include "System.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ZUL {
namespace {

int OpenRegularFile(const std::string& inPath)
{
    // Without O_NONBLOCK, opening a pipe would wait for a writer.
    const int descriptor = open(inPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    struct stat status
    {};
    // Opening a folder for reading succeeds too, so the type is checked on the open descriptor.
    if (descriptor < 0 || (fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode)))
        return descriptor;
    close(descriptor);
    return -1;
}

} // namespace

FileReader::FileReader(std::u16string_view inPath)
    : mDescriptor(OpenRegularFile(tzacore::system::NativePath(inPath)))
{}

FileReader::~FileReader()
{
    if (mDescriptor >= 0)
        close(mDescriptor);
}

// Repeats partial and interrupted reads until the span is full or the file ends. A count below the
// span's size therefore means the end, which File::Read relies on.
std::optional<std::size_t> FileReader::Read(std::span<char> outBytes)
{
    if (mDescriptor < 0)
        return std::nullopt;
    std::size_t total = 0;
    while (total < outBytes.size()) {
        const ssize_t count = read(mDescriptor, outBytes.data() + total, outBytes.size() - total);
        if (count == 0)
            break;
        if (count > 0)
            total += static_cast<std::size_t>(count);
        else if (errno != EINTR)
            return std::nullopt;
    }
    return total;
}

} // namespace ZUL
