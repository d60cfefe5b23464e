#pragma once

#include "support/Sandbox.h"

namespace Testing {

/// A native profile named "Mine" that holds nothing but its header.
inline std::filesystem::path WriteNativeProfile(const char* inName, const std::u16string& inWriterFormatName)
{
    const std::u16string text = u"<Header WriterFormatName=\"" + inWriterFormatName + u"\" Name=\"Mine\"/>";
    return WriteFile(WorkPath(inName),
                     {reinterpret_cast<const char*>(text.data()), text.size() * sizeof(char16_t)});
}

} // namespace Testing
