#pragma once

#include <host/project/Serialization.h>

#include <host/foundation/Files.h>

#include <cstdint>
#include <limits>

/// Documents as XML files; docs/file-formats.md describes them. Every text survives the round trip.
namespace CV {

inline constexpr Guid kXMLFileWriterClassID{"9A04F6D7-2C81-4B35-8E69-D3157B0AC2F4"};
inline constexpr Guid kXMLFileReaderClassID{"52E7C80B-B9F3-461A-97D2-0A6E48F1C3B5"};

class IXMLFileWriter : public ZULUnknown
{
public:
    static constexpr Guid kIID{"85B98C96-459C-45D5-B532-DFDD3E94E246"};

    virtual DataWriter& GetRootWriter() = 0;

    /// Replaces the file all at once, through a SafeSave with inRules. On kResultWriteFailed an existing file
    /// is as it was; with ExistingRule::kKeep, an existing file gives kResultFileExists. On success
    /// outWritten, when given, receives the version of the file that was written.
    virtual Result WriteToFile(std::u16string_view inPath, tzacore::filesupport::SaveRules inRules = {},
                               tzacore::filesupport::FileVersion* outWritten = nullptr) const = 0;
};

class IXMLFileReader : public ZULUnknown
{
public:
    static constexpr Guid kIID{"FBAB9A58-CF8E-4D98-866F-E9DEDB679CE9"};

    /// Answers kResultReadFailed for a file that is missing, unreadable, not such a document, or larger than
    /// inLargest bytes when it is read. The values in it are only checked when they are read.
    virtual Result ReadFromFile(std::u16string_view inPath,
                                std::uint64_t inLargest = std::numeric_limits<std::uint64_t>::max()) = 0;

    /// Holds no keys unless the latest ReadFromFile succeeded.
    virtual DataReader GetRootReader() const = 0;
};

} // namespace CV
