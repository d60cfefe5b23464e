#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace Codec {

struct FileStamp
{
    /// The device and the inode, which are the same for all the names and links of one file.
    using Identity = std::pair<std::uint64_t, std::uint64_t>;

    Identity identity;
    std::int64_t size = 0;

    /// In seconds and nanoseconds, of the last change of its content or its permissions.
    std::pair<std::int64_t, std::int64_t> changeTime;

    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

/// Nothing when the path leads to no regular file.
std::optional<FileStamp> StampOf(const std::u16string& inPath);

} // namespace Codec
