#include "os/Library.h"

#include "os/Files.h"

#include <dlfcn.h>

namespace TqObjects::os {

Library loadLibrary(const TqString& inPath)
{
    // dlopen takes the empty path for the program itself.
    return Library(inPath.empty() ? nullptr : dlopen(inPath.c_str(), RTLD_NOW | RTLD_LOCAL));
}

void* getLibraryEntry(const Library& inLibrary, const char* inName)
{
    return inLibrary ? dlsym(inLibrary.get(), inName) : nullptr;
}

void freeLibrary(void* inModule)
{
    dlclose(inModule);
}

TqString getOwnLibraryFolder()
{
    Dl_info module{};
    dladdr(reinterpret_cast<void*>(&getOwnLibraryFolder), &module);
    return folderOf(module.dli_fname);
}

} // namespace TqObjects::os
