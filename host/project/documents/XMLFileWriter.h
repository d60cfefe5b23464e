/*
 * Owns the root of one document, which callers fill through a single DataWriter and then save.
 */
#pragma once

#include <host/project/XMLFile.h>

#include <host/foundation/Component.h>

namespace CV {

class XMLFileWriter : public ZUL::Component<XMLFileWriter, IXMLFileWriter>
{
public:
    XMLFileWriter();

    DataWriter& GetRootWriter() override { return mRootWriter; }
    Result WriteToFile(std::u16string_view inPath, tzacore::filesupport::SaveRules inRules,
                       tzacore::filesupport::FileVersion* outWritten) const override;

private:
    const std::shared_ptr<DataNode> mRoot;
    // Must stay below mRoot, since members are initialised in order of declaration and this one
    // takes mRoot.
    DataWriter mRootWriter{mRoot};
};

} // namespace CV
