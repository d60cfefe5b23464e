#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Testing {

/// A new temporary folder that holds this process's home, XDG and temporary folders while it exists.
/// Every test runs inside one of its own; a benchmark or a fuzz target makes one itself.
class Sandbox
{
public:
    Sandbox();
    ~Sandbox();
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;

private:
    std::filesystem::path mRoot;
};

/// The path of inName in the current sandbox's work folder, which starts out empty.
std::filesystem::path WorkPath(const std::filesystem::path& inName = {});

/// Writes a file, making the folders above it, and answers its path.
std::filesystem::path WriteFile(const std::filesystem::path& inPath, std::string_view inBytes);

/// Hidden ones included.
std::ptrdiff_t CountEntries(const std::filesystem::path& inFolder);

/// Raises for a file that does not open.
std::string ReadFile(const std::filesystem::path& inPath);

} // namespace Testing
