/*
 * Gives the process a fresh folder tree by pointing environment variables into it, and offers file
 * helpers for use inside. The constructor also sets gWorkFolder, which WorkPath reads, so a
 * sandbox must be made first. Both the variables and gWorkFolder keep naming the removed tree
 * until another sandbox replaces them.
 */
#include "support/Sandbox.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace Testing {
namespace {

constexpr std::pair<const char*, const char*> kPrivateFolders[] = {
    {"HOME", "home"},           {"XDG_CONFIG_HOME", "config"}, {"XDG_CONFIG_DIRS", "etc"},
    {"XDG_DATA_DIRS", "share"}, {"XDG_STATE_HOME", "state"},   {"XDG_RUNTIME_DIR", "run"},
    {"TMPDIR", "tmp"},
};

fs::path gWorkFolder;

fs::path MakeRoot()
{
    // Looked up once: from the first sandbox on, TMPDIR points into a sandbox.
    static const fs::path parent = fs::temp_directory_path();
    std::string name = parent / "ortiva-XXXXXX";
    // mkdtemp replaces the six X's in the string's own buffer, so name holds the real path
    // afterwards.
    if (!mkdtemp(name.data()))
        throw std::runtime_error("Cannot create " + name);
    return name;
}

} // namespace

Sandbox::Sandbox() : mRoot(MakeRoot())
{
    for (const auto& [variable, name] : kPrivateFolders) {
        fs::create_directory(mRoot / name);
        fs::permissions(mRoot / name, fs::perms::owner_all);
        setenv(variable, (mRoot / name).c_str(), /*overwrite=*/1);
    }
    unsetenv("DISPLAY");
    gWorkFolder = mRoot / "work";
    fs::create_directory(gWorkFolder);
}

Sandbox::~Sandbox()
{
    // With an error code, remove_all does not throw on a failed removal, which would end the
    // program in a destructor.
    std::error_code ignored;
    fs::remove_all(mRoot, ignored);
}

fs::path WorkPath(const fs::path& inName)
{
    return inName.empty() ? gWorkFolder : gWorkFolder / inName;
}

fs::path WriteFile(const fs::path& inPath, std::string_view inBytes)
{
    fs::create_directories(inPath.parent_path());
    std::ofstream file(inPath, std::ios::binary);
    // Flushing here brings a failed write to light before the path is answered.
    if (!(file << inBytes << std::flush))
        throw std::runtime_error("Cannot write " + inPath.string());
    return inPath;
}

std::ptrdiff_t CountEntries(const fs::path& inFolder)
{
    return std::distance(fs::directory_iterator(inFolder), {});
}

std::string ReadFile(const fs::path& inPath)
{
    std::ifstream file(inPath, std::ios::binary);
    if (!file)
        throw std::runtime_error("Cannot read " + inPath.string());
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return std::move(bytes).str();
}

} // namespace Testing
