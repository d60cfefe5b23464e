#pragma once

#include "core/TqString.h"

#include <memory>

/// Libraries that are loaded at run time.
namespace TqObjects::os {

void freeLibrary(void* inModule);

struct LibraryCloser
{
    void operator()(void* inModule) const { freeLibrary(inModule); }
};

/// The system counts the holders of a library and unloads it with the last.
using Library = std::unique_ptr<void, LibraryCloser>;

/// A name without a folder is looked for in the system's order. Null on failure.
Library loadLibrary(const TqString& inPath);

/// Null when the library lacks it or is not loaded.
void* getLibraryEntry(const Library& inLibrary, const char* inName);

template <class Function>
void getLibraryEntry(const Library& inLibrary, const char* inName, Function*& outEntry)
{
    outEntry = reinterpret_cast<Function*>(getLibraryEntry(inLibrary, inName));
}

/// The folder of the shared library or program that holds this code.
TqString getOwnLibraryFolder();

} // namespace TqObjects::os
