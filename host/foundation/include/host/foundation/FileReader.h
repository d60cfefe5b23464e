#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace ZUL {

/// Reads a regular file from its start, a piece at a time. Anything else, such as a pipe, does not open.
class FileReader
{
public:
    explicit FileReader(std::u16string_view inPath);
    ~FileReader();
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    /// The number of bytes read, less than asked only at the end.
    /// Nothing when the file did not open or the read failed.
    std::optional<std::size_t> Read(std::span<char> outBytes);

private:
    int mDescriptor;
};

} // namespace ZUL
