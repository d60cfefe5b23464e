/*
 * Lowers the soft file size limit and ignores SIGXFSZ, whose default action would kill the
 * process; the destructor restores both.
 */
#include "support/FullDisk.h"

#include <csignal>

namespace Testing {

FullDisk::FullDisk(rlim_t inLargestFile) : mFormerHandler(std::signal(SIGXFSZ, SIG_IGN))
{
    getrlimit(RLIMIT_FSIZE, &mFormerLimit);
    const rlimit limit{inLargestFile, mFormerLimit.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
}

FullDisk::~FullDisk()
{
    setrlimit(RLIMIT_FSIZE, &mFormerLimit);
    std::signal(SIGXFSZ, mFormerHandler);
}

} // namespace Testing
