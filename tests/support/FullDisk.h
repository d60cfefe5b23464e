#pragma once

#include <sys/resource.h>

namespace Testing {

/// While it exists, no file of this process or of its children grows past a size. The refused write fails
/// with EFBIG, which the host treats as it does ENOSPC; unlike a small file system this needs no root.
class FullDisk
{
public:
    explicit FullDisk(rlim_t inLargestFile = 0);
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit mFormerLimit{};
    void (*mFormerHandler)(int);
};

} // namespace Testing
