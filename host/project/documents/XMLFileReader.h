/*
 * Keeps the tree of the latest document read, or null when that read failed, for DataReaders to
 * walk.
 */
#pragma once

#include <host/project/XMLFile.h>

#include <host/foundation/Component.h>

namespace CV {

class XMLFileReader : public ZUL::Component<XMLFileReader, IXMLFileReader>
{
public:
    Result ReadFromFile(std::u16string_view inPath, std::uint64_t inLargest) override;
    DataReader GetRootReader() const override;

private:
    std::shared_ptr<const DataNode> mRoot;
};

} // namespace CV
