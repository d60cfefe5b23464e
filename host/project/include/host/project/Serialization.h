#pragma once

#include <host/project/Value.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace CV {

class DataReader;
class DataWriter;
struct DataNode;

/// Between the numbers of a rectangle or a pixel aspect ratio that is stored as a text.
inline constexpr std::u16string_view kDataDelimiter = u",";

/// A key holds garbage, or something of another kind than was asked for.
class exSerializeableTypeMismatch : public std::runtime_error
{
public:
    explicit exSerializeableTypeMismatch(std::string_view inKey);
};

/// An object that documents can hold. Its class must be registered with the component factory.
class ISerializeable : public ZULUnknown
{
public:
    static constexpr Guid kIID{"EE7A11B2-FC5F-4E22-BA2E-6C5D9340CDBD"};

    /// inVersion is what GetVersion answered when the data was written.
    virtual void Read(std::uint32_t inVersion, const DataReader& inReader) = 0;
    virtual void Write(DataWriter& ioWriter) const = 0;
    virtual std::uint32_t GetVersion() const = 0;
    virtual Guid GetClassID() const = 0;
    virtual std::string GetTypeName() const = 0;
};

/// Adds to one node of a document, in call order; copies add to the same node.
///
/// A key is written once to a node. It starts with an ASCII letter and goes on with letters, digits, '.', '-'
/// and '_'; any other violates the input contract.
class DataWriter
{
public:
    explicit DataWriter(std::shared_ptr<DataNode> inNode) : mNode(std::move(inNode)) {}

    void WriteValue(std::string_view inKey, const SerializeableValue& inValue);

    /// As texts: left, top, right and bottom, or numerator and denominator, joined by kDataDelimiter.
    void WriteRect(std::string_view inKey, const ParamRect& inRect);
    void WritePAR(std::string_view inKey, PixelAspectRatio inRatio);

    void WriteObject(std::string_view inKey, const InterfaceRef<ISerializeable>& inObject);
    [[nodiscard]] DataWriter WriteGroup(std::string_view inKey);

    /// A group that is found by its number alone, so a node holds one such list. inName may repeat.
    [[nodiscard]] DataWriter WriteIndexedGroup(std::string_view inName, std::uint32_t inIndex);

private:
    std::shared_ptr<DataNode> mNode;
};

/// Reads one node of a document, which it keeps alive. A missing key answers false, nothing or an empty
/// handle, and leaves the in/out argument alone. Anything else that does not fit raises
/// exSerializeableTypeMismatch.
class DataReader
{
public:
    explicit DataReader(std::shared_ptr<const DataNode> inNode) : mNode(std::move(inNode)) {}

    /// T is one of SerializeableValue's kinds.
    template <class T>
    bool ReadValue(std::string_view inKey, T& ioValue) const
    {
        std::optional<SerializeableValue> value = FindValue(inKey);
        if (!value)
            return false;
        if (!std::holds_alternative<T>(*value))
            throw exSerializeableTypeMismatch(inKey);
        ioValue = std::get<T>(std::move(*value));
        return true;
    }

    /// The value, of whichever kind it was written.
    std::optional<SerializeableValue> FindValue(std::string_view inKey) const;

    bool ReadRect(std::string_view inKey, ParamRect& ioRect) const;
    bool ReadPAR(std::string_view inKey, PixelAspectRatio& ioRatio) const;

    /// Makes the object by its class ID and has it read itself. An unknown class is a mismatch.
    InterfaceRef<ISerializeable> ReadObject(std::string_view inKey) const;

    std::optional<DataReader> ReadGroup(std::string_view inKey) const;
    std::optional<DataReader> ReadIndexedGroup(std::uint32_t inIndex) const;

private:
    std::shared_ptr<const DataNode> mNode;
};

} // namespace CV
